#include "host_link/UCSWin32/CReceiveRing.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cstring>

namespace UCSWin32 {

CReceiveRing::CReceiveRing(std::size_t capacity) : m_capacity(capacity), m_bytes(new char[capacity])
{
    TCSI_ASSERT(capacity > 0);
}

char* CReceiveRing::freeSpace(std::size_t& length)
{
    const std::size_t tail = (m_head + m_filled) % m_capacity;
    // Free bytes lie from the tail up to the head, or up to the ring's end when the head is
    // before the tail.
    const std::size_t upTo = tail < m_head ? m_head : m_capacity;
    length = isFull() ? 0 : upTo - tail;
    return m_bytes.get() + tail;
}

void CReceiveRing::commit(std::size_t count)
{
    TCSI_ASSERT(count <= m_capacity - m_filled);
    m_filled += count;
}

std::size_t CReceiveRing::take(char* out, std::size_t length)
{
    const std::size_t count = std::min(length, m_filled);
    const std::size_t first = std::min(count, m_capacity - m_head);
    std::memcpy(out, m_bytes.get() + m_head, first);
    std::memcpy(out + first, m_bytes.get(), count - first);
    m_head = (m_head + count) % m_capacity;
    // The tail stays where it is, even when the ring runs empty: the writer may be filling the
    // space it was given.
    m_filled -= count;
    return count;
}

} // namespace UCSWin32
