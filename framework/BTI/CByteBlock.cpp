#include "framework/BTI/CByteBlock.h"

#include "framework/OSSI/CountingAllocator.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace BTI {

CByteBlock::~CByteBlock()
{
    clear();
}

CByteBlock::CByteBlock(CByteBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_front(std::exchange(other.m_front, 0)),
      m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0))
{
}

CByteBlock& CByteBlock::operator=(CByteBlock&& other) noexcept
{
    if (this != &other) {
        clear();
        m_data = std::exchange(other.m_data, nullptr);
        m_front = std::exchange(other.m_front, 0);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void CByteBlock::moveToStart()
{
    if (m_front != 0) {
        std::memmove(m_data, m_data + m_front, m_size);
        m_front = 0;
    }
}

bool CByteBlock::reserve(std::size_t bytes)
{
    if (bytes <= capacity()) {
        return true;
    }
    // The dropped bytes' room first, so that a block that grows holds none of it twice.
    moveToStart();
    if (bytes <= m_capacity) {
        return true;
    }
    void* grown = OSSI::reallocateUncleared(m_data, bytes);
    if (grown == nullptr) {
        return false;
    }
    m_data = static_cast<char*>(grown);
    m_capacity = bytes;
    return true;
}

bool CByteBlock::resize(std::size_t count)
{
    if (!reserve(count)) {
        return false;
    }
    m_size = count;
    return true;
}

bool CByteBlock::append(const void* bytes, std::size_t count)
{
    if (count == 0) {
        return true;
    }
    // Twice the room when it is short, so that appends in small pieces reallocate a few times
    // only; the exact room when twice is refused.
    if (count > capacity() - m_size && !reserve(std::max(m_size + count, 2 * capacity())) && !reserve(m_size + count)) {
        return false;
    }
    std::memcpy(data() + m_size, bytes, count);
    m_size += count;
    return true;
}

bool CByteBlock::prepend(const void* bytes, std::size_t count)
{
    if (count == 0) {
        return true;
    }
    // Into the room of dropped bytes where it is enough.
    if (count <= m_front) {
        m_front -= count;
        std::memcpy(data(), bytes, count);
        m_size += count;
        return true;
    }
    if (count > capacity() - m_size && !reserve(m_size + count)) {
        return false;
    }
    moveToStart();
    std::memmove(m_data + count, m_data, m_size);
    std::memcpy(m_data, bytes, count);
    m_size += count;
    return true;
}

void CByteBlock::dropFront(std::size_t count)
{
    if (count >= m_size) {
        m_front = 0;
        m_size = 0;
        return;
    }
    m_front += count;
    m_size -= count;
}

void CByteBlock::truncate(std::size_t count)
{
    if (count < m_size) {
        m_size = count;
    }
}

void CByteBlock::shrinkToFit()
{
    if (m_size == m_capacity) {
        return;
    }
    if (m_size == 0) {
        clear();
        return;
    }
    moveToStart();
    // A smaller block at the same place, as the C library gives one; kept as it is when refused.
    if (void* shrunk = OSSI::reallocateUncleared(m_data, m_size)) {
        m_data = static_cast<char*>(shrunk);
        m_capacity = m_size;
    }
}

void CByteBlock::clear()
{
    OSSI::releaseUncleared(m_data);
    m_data = nullptr;
    m_front = 0;
    m_size = 0;
    m_capacity = 0;
}

} // namespace BTI
