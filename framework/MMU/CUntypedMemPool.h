#pragma once
// A fixed pool of equal blocks, created once with its final size. Blocks are handed out in the
// order of their indexes until each has been used once; released blocks are kept as 16-bit
// indexes in a ring run by the OS services' ring operations, which serialise concurrent
// allocations and releases, and are handed out again in the order of their release. The pool
// takes no lock of its own. A pool that runs empty serves from the heap. Its reserve lies outside
// the counted heap; a block counts in the machine's total while it is handed out. Thread: any. Usually a
// static member of the class whose objects it holds.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace MMU {

class CUntypedMemPool {
public:
    struct Statistics {
        std::uint32_t count = 0;
        std::uint32_t freeCount = 0;
        std::uint32_t lowestFreeCount = 0;
    };

    // What the blocks hold: messages are handed to receivers and come back once handled, so a
    // message pool half in use means that the machine is behind; other objects live as long as
    // their owners keep them.
    enum class Use : std::uint8_t { objects, messages };

    // The index that stands for "no pool block".
    static constexpr std::uint16_t kNoIndex = 0xFFFF;
    static constexpr std::uint32_t kMaxCount = 0xFFFD;

    // name is not copied and must outlive the pool. A count above kMaxCount, a block size of 0
    // and a block area that cannot be allocated stop the program.
    CUntypedMemPool(std::uint32_t count, std::size_t blockSize, const char* name, Use use = Use::objects);
    ~CUntypedMemPool();

    CUntypedMemPool(const CUntypedMemPool&) = delete;
    CUntypedMemPool& operator=(const CUntypedMemPool&) = delete;

    // A block of the block size; never null. From the heap while the pool is empty (reported
    // once in the pool's life). An allocation that begins or ends a low state reports it.
    void* allocate();
    // A pool block goes back to the pool, any other block to the heap; null is ignored.
    // Releasing a pool block that is not in use stops the program.
    void deallocate(void* block);

    std::uint32_t getUsedCount() const;
    void getStatistics(Statistics& statistics) const;

    // Block area + index x block size; null for kNoIndex. Any other index not below the count
    // stops the program.
    void* blockAddress(std::uint16_t index) const;
    // The index of the block that starts at or contains the address; kNoIndex for null and for
    // addresses outside the block area.
    std::uint16_t indexOf(const void* address) const;

    const char* getName() const { return m_name; }
    // The message pools of the process with half their blocks or more in use now.
    static std::uint32_t getBusyMessagePools();
    std::size_t getBlockSize() const { return m_blockSize; }

private:
    // The next block that has never been handed out, or kNoIndex when each has been.
    std::uint16_t takeUnusedIndex();
    void releaseIndex(std::uint16_t index);
    // The low state and its reports, at an allocation that left freeCount blocks free.
    void noteFreeCount(std::uint32_t freeCount);
    // Whether a message pool is half in use, after its free count changed (any thread).
    void followHalfUse();

    std::size_t m_blockSize;
    struct FreeArray {
        void operator()(void* array) const noexcept;
    };
    std::unique_ptr<std::uint16_t[], FreeArray> m_ring; // count + 1 slots, the released blocks
    std::uint16_t m_writeIndex = 0;
    std::uint32_t m_lowThreshold;
    const char* m_name;
    std::uint16_t m_readIndex = 0;
    unsigned char* m_area = nullptr;
    std::uint16_t m_count;
    // Bookkeeping read and written by every thread outside the ring's lock, hence atomic.
    std::atomic<std::uint32_t> m_freeCount;
    std::atomic<std::uint32_t> m_lowestFreeCount;
    // The blocks from this index on have never been handed out: free, and not in the ring.
    std::atomic<std::uint32_t> m_unused{0};
    std::atomic<bool> m_emptyReported{false};
    // The low state as allocations see it: the episode, whether the last allocation found the
    // pool at its mark, the times it fell to the mark in this episode and the fewest free in it.
    std::atomic<bool> m_low{false};
    std::atomic<bool> m_atMark{false};
    std::atomic<std::uint32_t> m_timesLow{0};
    std::atomic<std::uint32_t> m_episodeFewest{0};
    // For message pools: whether half the blocks or more are in use now, counted process-wide.
    std::atomic<bool> m_halfUsed{false};
    Use m_use;
    // One flag per block (1: in use), catches double releases; used through std::atomic_ref.
    std::unique_ptr<std::uint8_t[], FreeArray> m_inUse;
};

} // namespace MMU
