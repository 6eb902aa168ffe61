#include "serialisation/SERI/CXMLENVArena.h"

#include "framework/OSSI/CountingAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace SERI {

namespace {

// Blocks grow from the first size by doubling up to the largest, so that a small document takes
// little; the largest stays small enough that the parser fills a block while its first lines are
// still in the processor's cache. A request larger than a quarter of it gets a block of its own.
constexpr std::size_t kFirstBlockSize = 4096;
constexpr std::size_t kLargestBlockSize = std::size_t{1} << 16;

} // namespace

CXMLENVArena::~CXMLENVArena()
{
    clear();
}

void CXMLENVArena::clear()
{
    for (const Block& block : m_blocks) {
        std::free(block.start);
        OSSI::countPooledRelease(block.size);
    }
    m_blocks.clear();
    m_next = 0;
    m_end = 0;
    m_nextBlockSize = 0;
}

void* CXMLENVArena::newBlock(std::size_t size)
{
    // Everything put into a block is written before it is read, so the block is taken uncleared
    // from the C library instead of operator new, which zero-fills each block; its bytes count in
    // the program's total in use as those of operator new do (see NOTE 1).
    m_blocks.reserve(m_blocks.size() + 1);
    void* start = std::malloc(size);
    if (start == nullptr) {
        throw std::bad_alloc();
    }
    m_blocks.push_back({start, size});
    OSSI::countPooledAllocation(size);
    return start;
}

void* CXMLENVArena::allocateInNewBlock(std::size_t size, std::size_t alignment)
{
    // Blocks from malloc are aligned for any fundamental type: the alignment asked for never
    // needs more than the block's start.
    if (size > kLargestBlockSize / 4) {
        // A long text: a block of its own, and the current block stays in use.
        return newBlock(size);
    }
    m_nextBlockSize = std::clamp(m_nextBlockSize * 2, kFirstBlockSize, kLargestBlockSize);
    m_next = reinterpret_cast<std::uintptr_t>(newBlock(m_nextBlockSize));
    m_end = m_next + m_nextBlockSize;
    return allocate(size, alignment);
}

} // namespace SERI

// NOTE 1: A document's storage is a few times the size of its text, and clearing every block as
// operator new does cost about a tenth of a parse. The blocks are counted as a pool's blocks are
// (OSSI::countPooledAllocation), so the memory-limit callback still sees them.
