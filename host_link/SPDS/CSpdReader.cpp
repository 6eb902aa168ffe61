#include "host_link/SPDS/CSpdReader.h"

#include <algorithm>
#include <new>
#include <utility>

namespace SPDS {

namespace {

constexpr std::size_t kGrowth = 2;
constexpr std::size_t kFirstGrowth = 256 * 1024;

} // namespace

CSpdReader::CSpdReader(const void* data, std::size_t length, std::size_t maxSize) : m_maxSize(maxSize)
{
    if (!m_bytes.append(data, length)) {
        throw std::bad_alloc();
    }
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

void CSpdReader::append(const void* data, std::size_t length)
{
    const std::size_t needed = m_bytes.size() + length;
    if (needed > m_bytes.capacity()) {
        // Twofold from 256 KiB on, but never beyond the bound: a handful of reallocations for a
        // long message, each of which the C library does by moving pages.
        const std::size_t grown =
            m_bytes.capacity() > m_maxSize / kGrowth ? m_maxSize : std::max(kFirstGrowth, kGrowth * m_bytes.capacity());
        if (!m_bytes.reserve(std::max(needed, std::min(grown, m_maxSize)))) {
            throw std::bad_alloc();
        }
    }
    if (!m_bytes.append(data, length)) {
        throw std::bad_alloc();
    }
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

void CSpdReader::trim()
{
    if (m_bytes.capacity() > m_bytes.size()) {
        m_bytes.shrinkToFit();
        setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
    }
}

std::uint32_t CSpdReader::takeBytes(BTI::CByteBlock& bytes, std::uint32_t length)
{
    const std::size_t from =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(getCurrentPos(), 0)), m_bytes.size());
    const std::size_t count = std::min<std::size_t>(length, m_bytes.size() - from);
    bytes = std::move(m_bytes);
    bytes.dropFront(from);
    bytes.truncate(count);
    setBuffer(nullptr, 0);
    return static_cast<std::uint32_t>(count);
}

} // namespace SPDS
