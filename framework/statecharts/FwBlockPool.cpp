#include "framework/statecharts/FwBlockPool.h"

#include "framework/OSSI/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <sanitizer/asan_interface.h>

namespace {

// Blocks that move between a thread's cache and the depot at once.
constexpr std::uint32_t kBatch = FwBlockPool::kThreadCacheSize / 2;

std::uint32_t classOf(std::size_t size)
{
    return static_cast<std::uint32_t>((size - 1) / FwBlockPool::kGranule);
}

std::size_t blockSizeOf(std::uint32_t sizeClass)
{
    return (sizeClass + 1) * FwBlockPool::kGranule;
}

// Zeroes the first count granules of a block. The blocks of events and states (up to four
// granules) get stores of a known size in place of a call of memset: two 32-byte runs that
// overlap as far as the block is shorter than 64 bytes.
void zeroGranules(void* block, std::uint32_t count)
{
    constexpr std::size_t kPair = 2 * FwBlockPool::kGranule;
    auto* bytes = static_cast<unsigned char*>(block);
    const std::size_t size = count * FwBlockPool::kGranule;
    if (count == 1) {
        std::memset(bytes, 0, FwBlockPool::kGranule);
    } else if (count <= 4) {
        std::memset(bytes, 0, kPair);
        std::memset(bytes + size - kPair, 0, kPair);
    } else {
        std::memset(bytes, 0, size);
    }
}

std::atomic<std::uint64_t> g_created{0};
std::atomic<std::uint64_t> g_destroyed{0};

// Heap blocks are taken one at a time from the C library, apart from the counting allocator: the
// pool counts the bytes of the blocks it hands out itself (see FwBlockPool.h). Each block is a
// heap block of its own, so that one that is never given back still shows as a leak.
void* createBlock(std::uint32_t sizeClass)
{
    void* block = std::aligned_alloc(FwBlockPool::kGranule, blockSizeOf(sizeClass));
    if (block != nullptr) {
        g_created.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

void destroyBlock(void* block, std::uint32_t sizeClass)
{
    ASAN_UNPOISON_MEMORY_REGION(block, blockSizeOf(sizeClass));
    std::free(block);
    g_destroyed.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

struct FwBlockPool::Depot {
    std::mutex mutex;
    std::uint32_t count = 0;
    void* blocks[kDepotSize];
};

// Trivially destructible, so that it stays usable while the thread's other thread-local objects
// are destroyed (their destructors may still free framework objects).
struct FwBlockPool::ThreadCache {
    void* blocks[kClassCount][kThreadCacheSize];
    std::uint32_t counts[kClassCount];
    std::uint64_t handedOut; // blocks allocate gave this thread
    bool flusherRegistered;  // the thread's end hands its blocks to the depot
    bool closed;             // the thread is ending: blocks go straight to and from the depot
};

namespace {

// Hands the thread's cached blocks to the depot when the thread ends.
struct CacheFlusher {
    explicit CacheFlusher(void (*flush)()) : m_flush(flush) {}
    ~CacheFlusher() { m_flush(); }
    void (*m_flush)();
};

} // namespace

// The depots live as long as the pool: never given back.
FwBlockPool::FwBlockPool() : m_depots(new Depot[kClassCount]) {}

FwBlockPool& FwBlockPool::instance()
{
    // Built in place on first use and never destroyed: blocks are given back until the process
    // ends.
    alignas(FwBlockPool) static unsigned char storage[sizeof(FwBlockPool)];
    static FwBlockPool* pool = new (storage) FwBlockPool;
    return *pool;
}

FwBlockPool::ThreadCache* FwBlockPool::threadCache()
{
    // Constant-initialised and trivially destructible: no guard on the way in, nothing at exit.
    static constinit thread_local ThreadCache cache{};
    if (!cache.flusherRegistered) {
        cache.flusherRegistered = true;
        static thread_local CacheFlusher flusher([] { instance().flush(*threadCache()); });
    }
    return &cache;
}

void* FwBlockPool::allocate(std::size_t size)
{
    const std::uint32_t sizeClass = classOf(size);
    ThreadCache* cache = threadCache();
    ++cache->handedOut;
    void* block = nullptr;
    if (!cache->closed && cache->counts[sizeClass] != 0) {
        block = cache->blocks[sizeClass][--cache->counts[sizeClass]];
    } else {
        block = takeFromDepot(sizeClass, cache);
        if (block == nullptr) {
            block = createBlock(sizeClass);
            if (block == nullptr) {
                --cache->handedOut;
                return nullptr;
            }
        }
    }
    // Zeroed in whole granules, without a call for the few bytes of an event. Then only the bytes
    // asked for become usable: a write past them is caught as a heap overflow is.
    ASAN_UNPOISON_MEMORY_REGION(block, blockSizeOf(sizeClass));
    zeroGranules(block, sizeClass + 1);
    ASAN_POISON_MEMORY_REGION(block, blockSizeOf(sizeClass));
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    // Last: the memory-limit callback may post an event and so come back here.
    OSSI::countPooledAllocation(size);
    if (cache->closed) {
        OSSI::flushPooledCounts();
    }
    return block;
}

void FwBlockPool::release(void* block, std::size_t size)
{
    if (block == nullptr) {
        return;
    }
    OSSI::countPooledRelease(size);
    const std::uint32_t sizeClass = classOf(size);
    ASAN_POISON_MEMORY_REGION(block, blockSizeOf(sizeClass));
    ThreadCache* cache = threadCache();
    if (cache->closed) {
        OSSI::flushPooledCounts();
        giveToDepot(sizeClass, &block, 1);
        return;
    }
    void** blocks = cache->blocks[sizeClass];
    std::uint32_t& count = cache->counts[sizeClass];
    if (count == kThreadCacheSize) {
        // The oldest half goes; the newest blocks, likely still in the processor's cache, stay.
        giveToDepot(sizeClass, blocks, kBatch);
        std::memmove(blocks, blocks + kBatch, (kThreadCacheSize - kBatch) * sizeof(void*));
        count -= kBatch;
    }
    blocks[count++] = block;
}

void* FwBlockPool::takeFromDepot(std::uint32_t sizeClass, ThreadCache* cache)
{
    // Blocks move between the cache and the depot: the thread's count joins the total.
    OSSI::flushPooledCounts();
    Depot& depot = m_depots[sizeClass];
    std::lock_guard lock(depot.mutex);
    if (depot.count == 0) {
        return nullptr;
    }
    void* block = depot.blocks[--depot.count];
    if (!cache->closed) {
        // Refills the thread's cache with a batch (its cache of this class is empty here).
        const std::uint32_t moved = std::min(depot.count, kBatch - 1);
        depot.count -= moved;
        std::memcpy(cache->blocks[sizeClass], depot.blocks + depot.count, moved * sizeof(void*));
        cache->counts[sizeClass] = moved;
    }
    return block;
}

void FwBlockPool::giveToDepot(std::uint32_t sizeClass, void* const* blocks, std::uint32_t count)
{
    OSSI::flushPooledCounts();
    Depot& depot = m_depots[sizeClass];
    std::uint32_t kept = 0;
    {
        std::lock_guard lock(depot.mutex);
        kept = std::min(count, kDepotSize - depot.count);
        std::memcpy(depot.blocks + depot.count, blocks, kept * sizeof(void*));
        depot.count += kept;
    }
    // Beyond the depot's bound the blocks go back to the heap, outside the lock.
    for (std::uint32_t i = kept; i < count; ++i) {
        destroyBlock(blocks[i], sizeClass);
    }
}

void FwBlockPool::flush(ThreadCache& cache)
{
    cache.closed = true;
    for (std::uint32_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
        giveToDepot(sizeClass, cache.blocks[sizeClass], cache.counts[sizeClass]);
        cache.counts[sizeClass] = 0;
    }
}

FwBlockPool::Statistics FwBlockPool::getStatistics(std::size_t size)
{
    Statistics statistics;
    statistics.created = g_created.load(std::memory_order_relaxed);
    statistics.destroyed = g_destroyed.load(std::memory_order_relaxed);
    if (serves(size)) {
        Depot& depot = m_depots[classOf(size)];
        std::lock_guard lock(depot.mutex);
        statistics.inDepot = depot.count;
    }
    return statistics;
}

std::uint64_t FwBlockPool::getBlocksHandedToThisThread()
{
    return threadCache()->handedOut;
}
