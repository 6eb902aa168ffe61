#include "persistence/FSAWin32/CFileWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAWin32/HostStream.h"

namespace FSAWin32 {

CFileWriter::CFileWriter(const std::string& hostPath, bool truncate)
{
    if (!truncate) {
        m_file = openHostFile(hostPath, "r+b");
    }
    if (m_file == nullptr) {
        m_file = openHostFile(hostPath, "wb");
    }
    m_good = m_file != nullptr;
}

CFileWriter::~CFileWriter()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

// Without a file every operation fails without stopping, as for the reader.
std::int32_t CFileWriter::tell()
{
    const std::int32_t position = m_file != nullptr ? tellStream(m_file) : -1;
    m_good = position >= 0;
    return position;
}

void CFileWriter::seek(std::int32_t offset, std::int32_t origin)
{
    m_good = m_file != nullptr && seekStream(m_file, offset, origin);
}

std::uint32_t CFileWriter::write(const void* data, std::uint32_t length)
{
    TCSI_ASSERT(data != nullptr || length == 0);
    if (m_file == nullptr) {
        m_good = false;
        return 0;
    }
    const std::size_t count = length > 0 ? std::fwrite(data, 1, length, m_file) : 0;
    m_good = std::ferror(m_file) == 0;
    return static_cast<std::uint32_t>(count);
}

} // namespace FSAWin32
