#include "host_link/SPDS/CSpdReader.h"

#include "framework/OSSI/CountingAllocator.h"

#include <algorithm>
#include <new>

namespace SPDS {

namespace {

constexpr std::size_t kGrowth = 4;
constexpr std::size_t kFirstGrowth = 64 * 1024;

} // namespace

char* CSpdReader::UnclearedBytes::allocate(std::size_t count)
{
    void* bytes = OSSI::allocateUncleared(count);
    if (bytes == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(bytes);
}

void CSpdReader::UnclearedBytes::deallocate(char* bytes, std::size_t) noexcept
{
    OSSI::releaseUncleared(bytes);
}

CSpdReader::CSpdReader(const void* data, std::size_t length, std::size_t maxSize)
    : m_bytes(static_cast<const char*>(data), static_cast<const char*>(data) + length), m_maxSize(maxSize)
{
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

void CSpdReader::append(const void* data, std::size_t length)
{
    const std::size_t needed = m_bytes.size() + length;
    if (needed > m_bytes.capacity()) {
        // vector::reserve allocates exactly what it is asked for, unlike a growing insert. The
        // buffer grows fourfold, from 64 KiB on: few reallocations for a long message.
        const std::size_t grown = m_bytes.capacity() > m_maxSize / kGrowth ? m_maxSize
                                                                           : std::max(kFirstGrowth, kGrowth * m_bytes.capacity());
        m_bytes.reserve(std::max(needed, std::min(grown, m_maxSize)));
    }
    const char* bytes = static_cast<const char*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

void CSpdReader::trim()
{
    if (m_bytes.capacity() > m_bytes.size()) {
        m_bytes.shrink_to_fit();
        setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
    }
}

} // namespace SPDS
