#pragma once
// Recycles the small blocks of the framework memory manager (events, states, OS adapter objects,
// short arrays): blocks of up to 256 bytes in size classes of 16 bytes. Each thread keeps a few
// free blocks of each class for itself, so that taking and giving back a block usually touches
// no lock; the surplus waits in a shared depot under a mutex, up to a bound, and beyond it goes
// back to the heap. An empty pool takes a new block from the heap. A block given back on another
// thread than the one that took it joins the cache of the thread that gives it back.
//
// The bytes of the blocks in use count in the counting allocator's running total as those of
// operator new do (OSSI::countPooledAllocation); free blocks do not. A thread's count joins the
// total whenever blocks move between its cache and the depot, and when the thread ends. Blocks are
// zero-filled when handed out, and poisoned for AddressSanitizer while free.
// Thread: any. One process-wide instance, never destroyed.
#include <cstddef>
#include <cstdint>

class FwBlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestBlock = 256;
    static constexpr std::uint32_t kClassCount = kLargestBlock / kGranule;
    // Free blocks of one class that a thread keeps; half of them move to or from the depot at once.
    static constexpr std::uint32_t kThreadCacheSize = 32;
    // Free blocks of one class that the depot keeps.
    static constexpr std::uint32_t kDepotSize = 1024;

    struct Statistics {
        std::uint64_t created = 0;   // blocks taken from the heap
        std::uint64_t destroyed = 0; // blocks given back to the heap
        std::uint32_t inDepot = 0;   // free blocks in the depot, of the class asked for
    };

    // Whether the pool serves blocks of that size (0 is left to the heap: it needs a distinct
    // block each time).
    static bool serves(std::size_t size) { return size != 0 && size <= kLargestBlock; }

    static FwBlockPool& instance();

    // A zero-filled block of at least size bytes (a size the pool serves), or null when the heap
    // refuses a new one.
    void* allocate(std::size_t size);
    // Gives back a block taken with allocate with the same size; null is ignored.
    void release(void* block, std::size_t size);

    // Counts of the whole pool, and the depot's free blocks of the size's class.
    Statistics getStatistics(std::size_t size);

    // Blocks handed out to the calling thread since it started. For measurements: a code path
    // that must take no block, or one block, is checked by the difference of two readings on one
    // thread. Kept in the thread's cache, so that counting costs no shared write.
    static std::uint64_t getBlocksHandedToThisThread();

    FwBlockPool(const FwBlockPool&) = delete;
    FwBlockPool& operator=(const FwBlockPool&) = delete;

private:
    struct Depot;
    struct ThreadCache;

    FwBlockPool();

    void* takeFromDepot(std::uint32_t sizeClass, ThreadCache* cache);
    void giveToDepot(std::uint32_t sizeClass, void* const* blocks, std::uint32_t count);
    void flush(ThreadCache& cache);
    static ThreadCache* threadCache();

    Depot* m_depots;
};
