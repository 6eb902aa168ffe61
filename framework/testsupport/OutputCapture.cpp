/*
 * Redirects a standard descriptor into a temporary file and reads that file back on request. The
 * constructor saves a copy of the descriptor, and the destructor uses it to undo the redirection.
 * Stream buffers are flushed at each switch, so text lands on the side where it was written.
 */
#include "framework/testsupport/OutputCapture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace kvdtest {

OutputCapture::OutputCapture(Stream stream)
    : m_stream(stream), m_descriptor(stream == Stream::out ? STDOUT_FILENO : STDERR_FILENO)
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkstemp replaces the X's in place, hence the
    // writable buffer.
    std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/kvd-output-XXXXXX";
    m_file = ::mkstemp(path.data());
    if (m_file < 0) {
        ADD_FAILURE() << "no temporary file for the output capture: " << std::strerror(errno);
        return;
    }
    ::unlink(path.c_str());
    // Text buffered before the capture must leave now, or it would end up in the file.
    flushStream();
    m_saved = ::dup(m_descriptor);
    if (m_saved < 0 || ::dup2(m_file, m_descriptor) < 0) {
        ADD_FAILURE() << "cannot redirect descriptor " << m_descriptor << ": " << std::strerror(errno);
    }
}

OutputCapture::~OutputCapture()
{
    if (m_saved >= 0) {
        flushStream();
        ::dup2(m_saved, m_descriptor);
        ::close(m_saved);
    }
    if (m_file >= 0) {
        ::close(m_file);
    }
}

std::string OutputCapture::text() const
{
    if (m_file < 0) {
        return {};
    }
    flushStream();
    std::string result;
    char buffer[4096];
    for (off_t offset = 0;;) {
        // Reading by offset leaves the file position alone; the redirected descriptor shares it,
        // so moving it would misplace later output. For 5000 bytes the reads return 4096, 904 and
        // then 0.
        const ssize_t count = ::pread(m_file, buffer, sizeof(buffer), offset);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return result;
        }
        result.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
}

// Text that the C or C++ stream still holds goes to the descriptor that holds it now.
void OutputCapture::flushStream() const
{
    if (m_stream == Stream::out) {
        std::cout.flush();
        std::fflush(stdout);
    } else {
        std::cerr.flush();
        std::fflush(stderr);
    }
}

} // namespace kvdtest
