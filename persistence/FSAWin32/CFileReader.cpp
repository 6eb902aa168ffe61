#include "persistence/FSAWin32/CFileReader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAWin32/HostStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace FSAWin32 {

namespace {

// The size of the kept block, that of the C library's stream buffer on the host.
constexpr std::uint32_t kBlockSize = 4096;

} // namespace

// The block lives outside the machine's counted heap, as the stream buffer it replaces did.
void CFileReader::FreeBlock::operator()(char* block) const
{
    std::free(block);
}

CFileReader::CFileReader(const std::string& hostPath) : m_file(openHostFileForReading(hostPath))
{
    m_good = m_file >= 0;
}

CFileReader::~CFileReader()
{
    closeHostFile(m_file);
}

// A reader whose file did not open answers failures instead of stopping: the path may come from
// outside (see NOTE 1).
std::int32_t CFileReader::tell()
{
    const std::int32_t position = m_file >= 0 ? streamPosition(m_position) : -1;
    m_good = position >= 0;
    return position;
}

std::uint32_t CFileReader::takeFromBlock(char* buffer, std::uint32_t length)
{
    if (m_position < m_blockStart || m_position >= m_blockStart + m_blockFill) {
        return 0;
    }
    const auto offset = static_cast<std::uint32_t>(m_position - m_blockStart);
    const std::uint32_t count = std::min(length, m_blockFill - offset);
    std::memcpy(buffer, m_block.get() + offset, count);
    m_position += count;
    return count;
}

std::uint32_t CFileReader::read(void* buffer, std::uint32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    if (m_file < 0) {
        return 0;
    }
    auto* bytes = static_cast<char*>(buffer);
    std::uint32_t count = 0;
    // As the C library: once the end was met, nothing more is read until a seek.
    while (count < length && !m_end && !m_error) {
        count += takeFromBlock(bytes + count, length - count);
        const std::uint32_t wanted = length - count;
        if (wanted == 0) {
            break;
        }
        if (wanted >= kBlockSize) {
            // Large reads go to the caller's buffer directly.
            const std::uint32_t got = readOnce(m_file, m_position, bytes + count, wanted, m_end, m_error);
            m_position += got;
            count += got;
            continue;
        }
        if (m_block == nullptr) {
            m_block.reset(static_cast<char*>(std::malloc(kBlockSize)));
            if (m_block == nullptr) {
                m_error = true;
                break;
            }
        }
        m_blockStart = m_position;
        m_blockFill = readOnce(m_file, m_position, m_block.get(), kBlockSize, m_end, m_error);
    }
    m_good = !m_error && !m_end;
    return count;
}

void CFileReader::seek(std::int32_t offset, std::int32_t origin)
{
    std::int64_t target = 0;
    if (m_file < 0 || !seekTarget(m_file, m_position, offset, origin, target)) {
        m_good = false;
        return;
    }
    m_position = target;
    m_end = false;
    m_good = !m_error;
}

} // namespace FSAWin32

// NOTE 1: Readers are made for paths from configuration files, scripts and the PC link. A caller
// that forgets to ask isOk before reading must not end the machine for a file that is missing.
