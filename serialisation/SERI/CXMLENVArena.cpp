#include "serialisation/SERI/CXMLENVArena.h"

#include <algorithm>

namespace SERI {

namespace {

// Blocks grow from the first size by doubling up to the largest, so that a small document takes
// little; the largest stays small enough that a block is still in the processor's cache from
// being handed out (zero-filled) when the parser fills it. A request larger than a quarter of it
// gets a block of its own.
constexpr std::size_t kFirstBlockSize = 4096;
constexpr std::size_t kLargestBlockSize = std::size_t{1} << 16;

} // namespace

void CXMLENVArena::clear()
{
    m_blocks.clear();
    m_next = 0;
    m_end = 0;
    m_nextBlockSize = 0;
}

void* CXMLENVArena::allocateInNewBlock(std::size_t size, std::size_t alignment)
{
    // Blocks come from operator new[], aligned for any fundamental type: the alignment asked for
    // never needs more than the block's start.
    if (size > kLargestBlockSize / 4) {
        // A long text: a block of its own, and the current block stays in use.
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        return m_blocks.back().get();
    }
    m_nextBlockSize = std::clamp(m_nextBlockSize * 2, kFirstBlockSize, kLargestBlockSize);
    m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_nextBlockSize));
    m_next = reinterpret_cast<std::uintptr_t>(m_blocks.back().get());
    m_end = m_next + m_nextBlockSize;
    return allocate(size, alignment);
}

} // namespace SERI
