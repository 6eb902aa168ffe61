/*
 * Keeps the write position itself and passes it to the HostStream functions on each write, so the
 * host's own file offset plays no part. Tell, seek and write each set anew what isOk answers.
 */
#include "persistence/FSAWin32/CFileWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAWin32/HostStream.h"

namespace FSAWin32 {

CFileWriter::CFileWriter(const std::string& hostPath, bool truncate)
    : m_file(openHostFileForWriting(hostPath, truncate))
{
    m_good = m_file >= 0;
}

CFileWriter::~CFileWriter()
{
    closeHostFile(m_file);
}

// Without a file every operation fails without stopping, as for the reader.
std::int32_t CFileWriter::tell()
{
    const std::int32_t position = m_file >= 0 ? streamPosition(m_position) : -1;
    m_good = position >= 0;
    return position;
}

void CFileWriter::seek(std::int32_t offset, std::int32_t origin)
{
    std::int64_t target = 0;
    m_good = m_file >= 0 && seekTarget(m_file, m_position, offset, origin, target);
    if (m_good) {
        m_position = target;
    }
}

std::uint32_t CFileWriter::write(const void* data, std::uint32_t length)
{
    TCSI_ASSERT(data != nullptr || length == 0);
    if (m_file < 0) {
        m_good = false;
        return 0;
    }
    // A write cut short sets m_error, yet the position follows the bytes that landed: 60 of 100
    // written from 0 leave it at 60.
    const std::uint32_t count =
        length > 0 ? writeAt(m_file, m_position, static_cast<const char*>(data), length, m_error) : 0;
    m_position += count;
    m_good = !m_error;
    return count;
}

} // namespace FSAWin32
