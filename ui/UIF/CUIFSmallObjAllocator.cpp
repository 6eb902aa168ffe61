/*
 * Serves small objects from chunks of equal-sized blocks and passes larger ones to the global
 * operator new and delete. A request is rounded to a block size, which selects a fixed allocator
 * from a list sorted by size; that allocator takes a block from a chunk with room or adds a chunk.
 * A release needs the object's size again, because the blocks carry no header, and finds the
 * owning chunk by address. Both levels remember the places last used as raw pointers into vectors,
 * so whatever grows or shrinks a vector must renew them. No lock is taken here, so calls must not
 * overlap.
 */
#include "ui/UIF/CUIFSmallObjAllocator.h"

#include "framework/OSSI/CountingAllocator.h"
#include "messaging/TCSI/assertionFailed.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// The assertion lines are those under which the machine documents each check.

namespace UIF {

namespace {

// Compared with the alignment of std::max_align_t in Chunk::init, so raising kAlignment beyond
// that stops the build.
constexpr std::align_val_t kUifChunkAlignment{CUIFSmallObjAllocator::kAlignment};

// Marks free blocks so that AddressSanitizer reports a use after release, which it could not see
// inside a live chunk; in other builds the macro does nothing.
void uifPoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(block, bytes);
}

void uifUnpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
}

} // namespace

// ---- Chunk

void CUIFSmallObjAllocator::CFixedAllocator::Chunk::init(std::size_t blockSize, std::uint8_t blocks)
{
    TCSI_ASSERT_AT(blockSize > 0, 43);
    TCSI_ASSERT_AT(blocks > 0, 44);
    const std::size_t bytes = blockSize * blocks;
    // Dividing back reveals a product that overflowed.
    TCSI_ASSERT_AT(bytes / blockSize == blocks, 46);
    // Uncleared, as a released block handed out again is: clearing a fresh chunk would only cost.
    static_assert(static_cast<std::size_t>(kUifChunkAlignment) <= alignof(std::max_align_t));
    data = static_cast<unsigned char*>(OSSI::allocateUncleared(bytes));
    if (data == nullptr) {
        throw std::bad_alloc();
    }
    firstFree = 0;
    freeCount = blocks;
    // The free list lives in the free blocks: the first byte of each holds the index of the next.
    // Four blocks get 1, 2, 3, 4, where the last index lies past the end and is not followed,
    // because freeCount is 0 by then.
    unsigned char* block = data;
    for (std::size_t i = 0; i < blocks; ++i, block += blockSize) {
        const std::size_t next = i + 1;
        TCSI_ASSERT_AT(next <= 0xFF, 95);
        *block = static_cast<unsigned char>(next);
    }
    // Comes after the loop, which still has to write into the blocks.
    uifPoison(data, bytes);
}

void* CUIFSmallObjAllocator::CFixedAllocator::Chunk::allocate(std::size_t blockSize)
{
    unsigned char* block = data + static_cast<std::size_t>(firstFree) * blockSize;
    // The link in the first byte can be read only once the block is unpoisoned. The caller must
    // have made sure that freeCount is above 0.
    uifUnpoison(block, blockSize);
    firstFree = *block;
    --freeCount;
    return block;
}

void CUIFSmallObjAllocator::CFixedAllocator::Chunk::deallocate(void* pointer, std::size_t blockSize)
{
    auto* block = static_cast<unsigned char*>(pointer);
    TCSI_ASSERT_AT(block >= data, 112);
    // The offset must be a whole number of blocks; with 24-byte blocks, offset 48 is index 2,
    // while 50 would point inside an object.
    const std::size_t offset = static_cast<std::size_t>(block - data);
    TCSI_ASSERT_AT(offset % blockSize == 0, 116);
    const std::size_t index = offset / blockSize;
    TCSI_ASSERT_AT(index <= 0xFF, 122);
    *block = firstFree;
    // The released block becomes the head of the list, so it is the next one handed out. Its old
    // first byte is overwritten by the link.
    firstFree = static_cast<std::uint8_t>(index);
    ++freeCount;
    uifPoison(block, blockSize);
}

void CUIFSmallObjAllocator::CFixedAllocator::Chunk::releaseMemory(std::size_t blockSize, std::uint8_t blocks)
{
    // The whole range is unpoisoned before it goes back, or its next user would be reported for
    // touching it.
    uifUnpoison(data, blockSize * blocks);
    OSSI::releaseUncleared(data);
    data = nullptr;
}

bool CUIFSmallObjAllocator::CFixedAllocator::Chunk::holds(const void* block, std::size_t chunkLength) const
{
    // Compared as integers, since ordering pointers into different allocations has no specified
    // result in C++. The end address is excluded.
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    return address >= begin && address < begin + chunkLength;
}

// ---- CFixedAllocator

CUIFSmallObjAllocator::CFixedAllocator::CFixedAllocator(std::size_t blockSize)
    : m_blockSize(blockSize), m_blocksPerChunk(0)
{
    TCSI_ASSERT_AT(blockSize > 0, 137);
    // Capped at 255 because links and counts are single bytes: a quotient of 512 becomes 255. A
    // block larger than a chunk gives 0 and fails the check below.
    const std::size_t blocks = std::min<std::size_t>(kChunkBytes / blockSize, 0xFF);
    TCSI_ASSERT_AT(blocks > 0 && blocks <= 0xFF, 146);
    m_blocksPerChunk = static_cast<std::uint8_t>(blocks);
}

CUIFSmallObjAllocator::CFixedAllocator::~CFixedAllocator()
{
    releaseChunks();
}

CUIFSmallObjAllocator::CFixedAllocator::CFixedAllocator(CFixedAllocator&& other) noexcept
    : m_blockSize(other.m_blockSize), m_blocksPerChunk(other.m_blocksPerChunk), m_chunks(std::move(other.m_chunks)),
      m_allocChunk(std::exchange(other.m_allocChunk, nullptr)),
      m_deallocChunk(std::exchange(other.m_deallocChunk, nullptr))
{
    // A moved vector keeps its buffer, so the cached chunk pointers stay valid.
    other.m_chunks.clear();
}

CUIFSmallObjAllocator::CFixedAllocator&
CUIFSmallObjAllocator::CFixedAllocator::operator=(CFixedAllocator&& other) noexcept
{
    if (this != &other) {
        // The chunks held so far go back first, which requires all their blocks to be free.
        releaseChunks();
        m_blockSize = other.m_blockSize;
        m_blocksPerChunk = other.m_blocksPerChunk;
        m_chunks = std::move(other.m_chunks);
        other.m_chunks.clear();
        m_allocChunk = std::exchange(other.m_allocChunk, nullptr);
        m_deallocChunk = std::exchange(other.m_deallocChunk, nullptr);
    }
    return *this;
}

void CUIFSmallObjAllocator::CFixedAllocator::releaseChunks()
{
    for (Chunk& chunk : m_chunks) {
        // A block still in use here would be left pointing into returned memory.
        TCSI_ASSERT_AT(chunk.freeCount == m_blocksPerChunk, 197);
        chunk.releaseMemory(m_blockSize, m_blocksPerChunk);
    }
    m_chunks.clear();
    m_allocChunk = nullptr;
    m_deallocChunk = nullptr;
}

bool CUIFSmallObjAllocator::CFixedAllocator::chunkHolds(std::size_t chunk, const void* block) const
{
    return m_chunks[chunk].holds(block, m_blockSize * m_blocksPerChunk);
}

void* CUIFSmallObjAllocator::CFixedAllocator::allocate()
{
    // The remembered chunk is used until it is full, so the search runs only when it has no block
    // left.
    if (m_allocChunk == nullptr || m_allocChunk->freeCount == 0) {
        findChunkWithFreeBlock();
    }
    return m_allocChunk->allocate(m_blockSize);
}

void CUIFSmallObjAllocator::CFixedAllocator::findChunkWithFreeBlock()
{
    m_allocChunk = nullptr;
    for (Chunk& chunk : m_chunks) {
        if (chunk.freeCount > 0) {
            m_allocChunk = &chunk;
            break;
        }
    }
    if (m_allocChunk == nullptr) {
        // Growing the vector may move the chunk records, so both remembered pointers are set anew;
        // the front is simply a valid place for the next release search to begin.
        m_chunks.emplace_back();
        m_chunks.back().init(m_blockSize, m_blocksPerChunk);
        m_allocChunk = &m_chunks.back();
        m_deallocChunk = &m_chunks.front();
    }
    TCSI_ASSERT_AT(m_allocChunk != nullptr, 247);
    TCSI_ASSERT_AT(m_allocChunk->freeCount > 0, 248);
}

CUIFSmallObjAllocator::CFixedAllocator::Chunk* CUIFSmallObjAllocator::CFixedAllocator::findNear(const void* block)
{
    // Outward from the chunk of the last release: objects released together mostly share chunks.
    const std::size_t chunkLength = m_blockSize * m_blocksPerChunk;
    Chunk* const first = m_chunks.data();
    Chunk* const end = first + m_chunks.size();
    Chunk* low = m_deallocChunk;
    Chunk* high = m_deallocChunk + 1;
    // Looks alternately below and above, and a side becomes null once exhausted. With five chunks
    // and the last release in chunk 2, the order is 2, 3, 1, 4, 0.
    while (low != nullptr || high != nullptr) {
        if (low != nullptr) {
            if (low->holds(block, chunkLength)) {
                return low;
            }
            low = low == first ? nullptr : low - 1;
        }
        if (high != nullptr) {
            if (high == end) {
                high = nullptr;
            } else {
                if (high->holds(block, chunkLength)) {
                    return high;
                }
                ++high;
            }
        }
    }
    return nullptr;
}

void CUIFSmallObjAllocator::CFixedAllocator::deallocate(void* block)
{
    TCSI_ASSERT_AT(!m_chunks.empty(), 261);
    TCSI_ASSERT_AT(m_deallocChunk >= m_chunks.data(), 262);
    TCSI_ASSERT_AT(m_deallocChunk < m_chunks.data() + m_chunks.size(), 263);

    Chunk* chunk = findNear(block);
    TCSI_ASSERT_AT(chunk != nullptr, 324);
    m_deallocChunk = chunk;
    chunk->deallocate(block, m_blockSize);
    if (chunk->freeCount != m_blocksPerChunk) {
        return;
    }

    // At most one entirely free chunk is kept, at the end.
    Chunk& last = m_chunks.back();
    if (chunk == &last) {
        // A free last chunk stays as a reserve, so allocating and releasing at a chunk boundary
        // does not fetch memory each time. It is returned only if its neighbour is entirely free
        // too.
        if (m_chunks.size() > 1 && chunk[-1].freeCount == m_blocksPerChunk) {
            last.releaseMemory(m_blockSize, m_blocksPerChunk);
            m_chunks.pop_back();
            // The pointers may have referred to the removed chunk. The first one may be full,
            // which allocate() checks before using it.
            m_allocChunk = m_deallocChunk = m_chunks.data();
        }
        return;
    }
    if (last.freeCount == m_blocksPerChunk) {
        last.releaseMemory(m_blockSize, m_blocksPerChunk);
        m_chunks.pop_back();
        m_allocChunk = m_deallocChunk;
    } else {
        // Swaps only the records, not the blocks, so addresses held by callers stay valid. The
        // emptied chunk is now last and serves the next allocations.
        std::swap(*chunk, last);
        m_allocChunk = &m_chunks.back();
    }
}

// ---- CUIFSmallObjAllocator

CUIFSmallObjAllocator::CUIFSmallObjAllocator(std::size_t maxObjectSize) : m_maxObjectSize(maxObjectSize) {}

CUIFSmallObjAllocator& CUIFSmallObjAllocator::instance()
{
    static CUIFSmallObjAllocator allocator;
    return allocator;
}

void* CUIFSmallObjAllocator::allocateObject(std::size_t size)
{
    return instance().allocate(size);
}

void CUIFSmallObjAllocator::releaseObject(void* block, std::size_t size)
{
    // The size must be the one given to allocateObject, as it alone decides which allocator gets
    // the block.
    instance().release(block, size);
}

std::vector<CUIFSmallObjAllocator::CFixedAllocator>::iterator CUIFSmallObjAllocator::lowerBound(std::size_t blockSize)
{
    // Relies on the list being sorted by block size, which insertAllocator keeps by inserting at
    // this very position.
    return std::lower_bound(
        m_allocators.begin(), m_allocators.end(), blockSize,
        [](const CFixedAllocator& allocator, std::size_t size) { return allocator.blockSize() < size; });
}

CUIFSmallObjAllocator::CFixedAllocator* CUIFSmallObjAllocator::findAllocator(std::size_t blockSize)
{
    // Block sizes of one, two and three alignment units map to slots 0, 1 and 2. An empty slot
    // means no allocator of that size exists yet; sizes beyond the table are searched for instead.
    const std::size_t slot = blockSize / kAlignment - 1;
    if (slot < m_bySize.size()) {
        return m_bySize[slot];
    }
    return searchAllocator(blockSize);
}

CUIFSmallObjAllocator::CFixedAllocator* CUIFSmallObjAllocator::searchAllocator(std::size_t blockSize)
{
    const auto found = lowerBound(blockSize);
    return found != m_allocators.end() && found->blockSize() == blockSize ? &*found : nullptr;
}

CUIFSmallObjAllocator::CFixedAllocator* CUIFSmallObjAllocator::insertAllocator(std::size_t blockSize)
{
    const auto inserted = m_allocators.insert(lowerBound(blockSize), CFixedAllocator(blockSize));
    // The insertion may have moved every allocator.
    m_lastDealloc = &m_allocators.front();
    CFixedAllocator* made = &*inserted;
    // The table holds addresses of allocators, so it is rebuilt after each insertion. The returned
    // pointer likewise holds only until the next one.
    indexAllocators();
    return made;
}

void CUIFSmallObjAllocator::indexAllocators()
{
    m_bySize.fill(nullptr);
    for (CFixedAllocator& allocator : m_allocators) {
        const std::size_t slot = allocator.blockSize() / kAlignment - 1;
        if (slot < m_bySize.size()) {
            m_bySize[slot] = &allocator;
        }
    }
}

const CUIFSmallObjAllocator::CFixedAllocator* CUIFSmallObjAllocator::allocatorFor(std::size_t size) const
{
    // Leaves the remembered allocators untouched and returns null for a size that has not been
    // allocated yet.
    const std::size_t blockSize = blockSizeFor(size);
    for (const CFixedAllocator& allocator : m_allocators) {
        if (allocator.blockSize() == blockSize) {
            return &allocator;
        }
    }
    return nullptr;
}

void* CUIFSmallObjAllocator::allocate(std::size_t size)
{
    if (size > m_maxObjectSize) {
        return ::operator new(size);
    }
    const std::size_t blockSize = blockSizeFor(size);
    // Runs of objects of one size skip the lookup. After an insertion the old m_lastAlloc may be
    // stale, and this assignment replaces it.
    if (m_lastAlloc == nullptr || m_lastAlloc->blockSize() != blockSize) {
        CFixedAllocator* found = findAllocator(blockSize);
        m_lastAlloc = found != nullptr ? found : insertAllocator(blockSize);
    }
    return m_lastAlloc->allocate();
}

void CUIFSmallObjAllocator::release(void* block, std::size_t size)
{
    // Must split exactly as allocate() does, so that a block goes back to where it came from.
    if (size > m_maxObjectSize) {
        ::operator delete(block);
        return;
    }
    const std::size_t blockSize = blockSizeFor(size);
    if (m_lastDealloc == nullptr || m_lastDealloc->blockSize() != blockSize) {
        CFixedAllocator* found = findAllocator(blockSize);
        if (found == nullptr) {
            // No allocator of this size means the block was not allocated here under it; the
            // second search only tells whether no larger size exists or the nearest one differs.
            const auto near = lowerBound(blockSize);
            TCSI_ASSERT_AT(near != m_allocators.end(), 424);
            TCSI_ASSERT_AT(near->blockSize() == blockSize, 425);
        }
        m_lastDealloc = found;
    }
    m_lastDealloc->deallocate(block);
}

} // namespace UIF
