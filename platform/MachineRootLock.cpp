#include "platform/MachineRootLock.h"

#include "platform/MachineRoot.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The file's content: "pid N" and, once the PC link listens, "port P", one a line.
MachineRootLock::Holder parseHolder(const std::string& text)
{
    MachineRootLock::Holder holder;
    std::istringstream lines(text);
    std::string key;
    long value = 0;
    while (lines >> key >> value) {
        if (key == "pid" && value > 0) {
            holder.processId = value;
        } else if (key == "port" && value > 0 && value <= 65535) {
            holder.pcLinkPort = static_cast<std::uint16_t>(value);
        }
    }
    return holder;
}

std::string readAll(int file)
{
    // A few dozen bytes; more is not ours.
    char buffer[256];
    const ssize_t count = ::pread(file, buffer, sizeof buffer, 0);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

} // namespace

MachineRootLock::~MachineRootLock()
{
    release();
}

MachineRootLock::Outcome MachineRootLock::take(const std::string& root, bool create)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file >= 0) {
        return Outcome::taken;
    }
    m_holder = {};
    m_problem.clear();
    const std::string path = root + "/" + kWorkFolder + "/" + kRootLockFileName;
    const int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    if (file < 0) {
        if (errno == ENOENT && !create) {
            return Outcome::missing;
        }
        m_problem = path + ": " + std::strerror(errno);
        return Outcome::cannotWrite;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            m_holder = parseHolder(readAll(file));
        } else {
            m_problem = path + ": " + std::strerror(reason);
        }
        ::close(file);
        return reason == EWOULDBLOCK ? Outcome::inUse : Outcome::cannotWrite;
    }
    m_file = file;
    writeContent(0);
    return Outcome::taken;
}

bool MachineRootLock::held() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_file >= 0;
}

void MachineRootLock::writePcLinkPort(std::uint16_t port)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    writeContent(port);
}

void MachineRootLock::release()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file >= 0) {
        // Closing the only handle gives the lock back.
        ::close(m_file);
        m_file = -1;
    }
}

// m_mutex held. Best effort: the lock holds without the text, which only names the holder.
void MachineRootLock::writeContent(std::uint16_t port)
{
    if (m_file < 0) {
        return;
    }
    std::string text = "pid " + std::to_string(static_cast<long>(::getpid())) + "\n";
    if (port != 0) {
        text += "port " + std::to_string(port) + "\n";
    }
    if (::pwrite(m_file, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size())) {
        static_cast<void>(::ftruncate(m_file, static_cast<off_t>(text.size())));
    }
}

} // namespace platform
