#pragma once
// The process-wide allocator of the widget framework's small objects (models, providers, action
// callbacks): objects up to 16 pointer widths (64 bytes in a 32-bit build, 128 here) live in chunks of
// fixed-size blocks, larger ones on the heap.
// Sizes are rounded up to a multiple of 16 so that every block keeps 16-byte alignment; one
// fixed-size allocator per rounded size, kept sorted by size, with the allocators of the last
// allocation and release cached. A chunk holds at most 2048 bytes (at most 255 blocks); its free
// blocks form a list threaded through their first bytes. Free blocks are poisoned for
// AddressSanitizer, so a use after release is reported as on the heap.
// Misuse (a pointer that does not come from the allocator, a size it never served, a chunk still
// in use when the allocator ends) is a programming error and goes to the assertion handler.
// Thread: the UI thread only; nothing is locked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UIF {

class CUIFSmallObjAllocator {
public:
    // 64 bytes of the 32-bit objects that the limit was set for; the same objects are up to twice
    // as large with 64-bit pointers, and keep coming from the pool.
    static constexpr std::size_t kMaxObjectSize = 16 * sizeof(void*);
    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kChunkBytes = 2048;

    // The allocators of one block size.
    class CFixedAllocator {
    public:
        explicit CFixedAllocator(std::size_t blockSize);
        // Asserts that every chunk is entirely free, then gives their memory back.
        ~CFixedAllocator();
        CFixedAllocator(CFixedAllocator&& other) noexcept;
        CFixedAllocator& operator=(CFixedAllocator&& other) noexcept;
        CFixedAllocator(const CFixedAllocator&) = delete;
        CFixedAllocator& operator=(const CFixedAllocator&) = delete;

        void* allocate();
        void deallocate(void* block);

        std::size_t blockSize() const { return m_blockSize; }
        std::uint8_t blocksPerChunk() const { return m_blocksPerChunk; }
        std::size_t chunkCount() const { return m_chunks.size(); }
        std::uint8_t chunkFreeCount(std::size_t chunk) const { return m_chunks[chunk].freeCount; }
        bool chunkHolds(std::size_t chunk, const void* block) const;

    private:
        struct Chunk {
            unsigned char* data = nullptr;
            std::uint8_t firstFree = 0;
            std::uint8_t freeCount = 0;

            void init(std::size_t blockSize, std::uint8_t blocks);
            void* allocate(std::size_t blockSize);
            void deallocate(void* block, std::size_t blockSize);
            void releaseMemory(std::size_t blockSize, std::uint8_t blocks);
            bool holds(const void* block, std::size_t chunkLength) const;
        };

        // Makes allocChunk the first chunk with a free block, a new one at the end if none has.
        void findChunkWithFreeBlock();
        Chunk* findNear(const void* block);
        void releaseChunks();

        std::size_t m_blockSize;
        std::uint8_t m_blocksPerChunk;
        std::vector<Chunk> m_chunks;
        Chunk* m_allocChunk = nullptr;
        Chunk* m_deallocChunk = nullptr;
    };

    explicit CUIFSmallObjAllocator(std::size_t maxObjectSize = kMaxObjectSize);
    ~CUIFSmallObjAllocator() = default;
    CUIFSmallObjAllocator(const CUIFSmallObjAllocator&) = delete;
    CUIFSmallObjAllocator& operator=(const CUIFSmallObjAllocator&) = delete;

    // The program's one instance, built on first use and ended at exit.
    static CUIFSmallObjAllocator& instance();
    // The instance's allocate and release in one call, as the small objects' operators make them.
    static void* allocateObject(std::size_t size);
    static void releaseObject(void* block, std::size_t size);

    void* allocate(std::size_t size);
    // The size must be the one the block was allocated with.
    void release(void* block, std::size_t size);

    // The size a request is served with: rounded up to the alignment.
    static constexpr std::size_t blockSizeFor(std::size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

    // For inspection: the fixed-size allocators in order, and the one of a size (null if none).
    std::size_t allocatorCount() const { return m_allocators.size(); }
    const CFixedAllocator& allocatorAt(std::size_t index) const { return m_allocators[index]; }
    const CFixedAllocator* allocatorFor(std::size_t size) const;

private:
    std::vector<CFixedAllocator>::iterator lowerBound(std::size_t blockSize);
    // The allocator of the block size, or null when there is none.
    CFixedAllocator* findAllocator(std::size_t blockSize);
    // Out of the way of the allocation that finds its allocator at once: the search beyond the
    // table, and a new allocator inserted in order.
    [[gnu::noinline]] CFixedAllocator* searchAllocator(std::size_t blockSize);
    [[gnu::noinline]] CFixedAllocator* insertAllocator(std::size_t blockSize);
    void indexAllocators();

    std::vector<CFixedAllocator> m_allocators;
    // The allocator of each block size up to the default limit (slot size / alignment - 1; null
    // where there is none yet), so that the cached ones are replaced without a search; made again
    // whenever an insertion moves the allocators.
    std::array<CFixedAllocator*, kMaxObjectSize / kAlignment> m_bySize{};
    CFixedAllocator* m_lastAlloc = nullptr;
    CFixedAllocator* m_lastDealloc = nullptr;
    std::size_t m_maxObjectSize;
};

} // namespace UIF
