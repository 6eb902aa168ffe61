#include "persistence/FSAWin32/CFileReader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAWin32/HostStream.h"

namespace FSAWin32 {

CFileReader::CFileReader(const std::string& hostPath) : m_file(openHostFile(hostPath, "rb"))
{
    m_good = m_file != nullptr;
}

CFileReader::~CFileReader()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

// A reader whose file did not open answers failures instead of stopping: the path may come from
// outside (see NOTE 1).
std::int32_t CFileReader::tell()
{
    const std::int32_t position = m_file != nullptr ? tellStream(m_file) : -1;
    m_good = position >= 0;
    return position;
}

std::uint32_t CFileReader::read(void* buffer, std::uint32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    if (m_file == nullptr) {
        return 0;
    }
    const std::size_t count = std::fread(buffer, 1, length, m_file);
    m_good = std::ferror(m_file) == 0 && std::feof(m_file) == 0;
    return static_cast<std::uint32_t>(count);
}

void CFileReader::seek(std::int32_t offset, std::int32_t origin)
{
    m_good = m_file != nullptr && seekStream(m_file, offset, origin) && std::feof(m_file) == 0;
}

} // namespace FSAWin32

// NOTE 1: Readers are made for paths from configuration files, scripts and the PC link. A caller
// that forgets to ask isOk before reading must not end the machine for a file that is missing.
