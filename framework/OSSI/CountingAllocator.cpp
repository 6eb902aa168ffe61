#include "framework/OSSI/CountingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// The poisoning macros: no effect without AddressSanitizer, with g++ and clang alike.
#include <sanitizer/asan_interface.h>

// This file is linked into every executable as an object file (see kvd_link_program), so that
// its operator new and delete replace those of the C++ run time everywhere.

namespace OSSI {

namespace {

std::atomic<std::uint32_t> g_total{0};
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<MemoryLimitCallback> g_callback{nullptr};
// The pooled bytes of this thread not yet in g_total (see countPooledAllocation).
constinit thread_local std::int64_t t_pooled = 0;
// False while the thread's blocks are left out of the total (see setThreadCounted).
constinit thread_local bool t_counted = true;

// Every block, whatever its alignment, has one layout (see NOTE 1):
//   heap block: [ padding ... | BlockRecord (16 bytes) ][ object ... ]
//               ^ block        ^ object - 16            ^ object = block + offset
// offset is the block's alignment (at least 16), so the object keeps it.
struct BlockRecord {
    std::uint32_t counted; // requested size as added to the total
    std::uint32_t unused;
    std::size_t offset; // from the start of the heap block to the object
};
static_assert(sizeof(BlockRecord) == 16, "the record fills one 16-byte alignment unit");

constexpr std::size_t kMinimumAlignment = 16;
// The largest block that is cleared here rather than by calloc (see NOTE 2).
constexpr std::size_t kLargestClearedBlock = 1024;

// The header is off limits to the program: a write before the object would corrupt the running
// total, so under AddressSanitizer it is poisoned while the block lives.
void poisonHeader([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(block, bytes);
}

void unpoisonHeader([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
}

// Adds the size to the running total and, above the notice threshold, calls the callback on
// every allocation. The total wraps like the 32-bit counter it is; requests of 4 GiB and more
// are counted modulo 2^32, and released with the same count, so the total stays balanced.
std::uint32_t countAllocation(std::size_t size)
{
    if (!t_counted) {
        return 0;
    }
    auto counted = static_cast<std::uint32_t>(size);
    std::uint32_t total =
        g_total.fetch_add(counted, std::memory_order_relaxed) + counted + static_cast<std::uint32_t>(t_pooled);
    if (total > kMemoryNoticeThreshold) {
        if (MemoryLimitCallback callback = g_callback.load(std::memory_order_acquire)) {
            callback(kMemoryLimit, total);
        }
    }
    return counted;
}

// The block of operator new, zero-filled when clear is set (see NOTE 1).
void* allocateBlock(std::size_t size, std::size_t alignment, bool clear) noexcept
{
    if (alignment < kMinimumAlignment) {
        alignment = kMinimumAlignment;
    }
    const std::size_t offset = alignment;
    // A size this large cannot be served; refuse it before the block size overflows.
    if (size > SIZE_MAX - offset - alignment) {
        return nullptr;
    }
    const std::size_t whole = (offset + size + alignment - 1) / alignment * alignment;

    const std::uint32_t counted = countAllocation(size);
    // calloc hands out large blocks as fresh pages, which are zero already: it skips the writes
    // that would touch every page of a pool's area at the start; small blocks are cleared here,
    // so that they come from the C library's per-thread cache (see NOTE 2).
    const bool large = whole > kLargestClearedBlock;
    void* block = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        block = std::aligned_alloc(alignment, whole);
    } else {
        block = large && clear ? std::calloc(1, whole) : std::malloc(whole);
    }
    if (block == nullptr) {
        g_total.fetch_sub(counted, std::memory_order_relaxed);
        return nullptr;
    }
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (clear && (alignment > alignof(std::max_align_t) || !large)) {
        std::memset(block, 0, whole);
    }
    char* object = static_cast<char*>(block) + offset;
    const BlockRecord record{counted, 0, offset};
    std::memcpy(object - sizeof record, &record, sizeof record);
    poisonHeader(block, offset);
    return object;
}

void* allocateCounted(std::size_t size, std::size_t alignment) noexcept
{
    return allocateBlock(size, alignment, true);
}

void releaseCounted(void* object) noexcept
{
    if (object == nullptr) {
        return;
    }
    char* recordAddress = static_cast<char*>(object) - sizeof(BlockRecord);
    unpoisonHeader(recordAddress, sizeof(BlockRecord));
    BlockRecord record;
    std::memcpy(&record, recordAddress, sizeof record);
    char* block = static_cast<char*>(object) - record.offset;
    unpoisonHeader(block, record.offset);
    g_total.fetch_sub(record.counted, std::memory_order_relaxed);
    std::free(block);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    // A zero-byte request still yields a distinct block (its header).
    void* object = allocateCounted(size, alignment);
    if (object == nullptr) {
        throw std::bad_alloc();
    }
    return object;
}

} // namespace

void* allocateUncleared(std::size_t size) noexcept
{
    return allocateBlock(size, alignof(std::max_align_t), false);
}

std::uint32_t countOwnPage(std::size_t size) noexcept
{
    const std::uint32_t counted = countAllocation(size);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return counted;
}

void countOwnPageRelease(std::uint32_t counted) noexcept
{
    g_total.fetch_sub(counted, std::memory_order_relaxed);
}

void releaseUncleared(void* object) noexcept
{
    releaseCounted(object);
}

void* reallocateUncleared(void* object, std::size_t size) noexcept
{
    if (object == nullptr) {
        return allocateUncleared(size);
    }
    constexpr std::size_t offset = kMinimumAlignment;
    if (size > SIZE_MAX - 2 * offset) {
        return nullptr;
    }
    char* recordAddress = static_cast<char*>(object) - sizeof(BlockRecord);
    unpoisonHeader(recordAddress, sizeof(BlockRecord));
    BlockRecord record;
    std::memcpy(&record, recordAddress, sizeof record);
    // Blocks of allocateUncleared have the minimum alignment's layout; the record at its place.
    char* block = static_cast<char*>(object) - record.offset;
    unpoisonHeader(block, record.offset);
    const std::size_t whole = (offset + size + offset - 1) / offset * offset;
    const std::uint32_t counted = countAllocation(size);
    void* moved = record.offset == offset ? std::realloc(block, whole) : nullptr;
    if (moved == nullptr) {
        g_total.fetch_sub(counted, std::memory_order_relaxed);
        poisonHeader(block, record.offset);
        return nullptr;
    }
    g_total.fetch_sub(record.counted, std::memory_order_relaxed);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    char* resized = static_cast<char*>(moved) + offset;
    const BlockRecord kept{counted, 0, offset};
    std::memcpy(resized - sizeof kept, &kept, sizeof kept);
    poisonHeader(moved, offset);
    return resized;
}

void setThreadCounted(bool counted)
{
    t_counted = counted;
}

void setMemoryLimitCallback(MemoryLimitCallback callback)
{
    g_callback.store(callback, std::memory_order_release);
}

std::uint32_t getAllocatedBytes()
{
    return g_total.load(std::memory_order_relaxed) + static_cast<std::uint32_t>(t_pooled);
}

std::uint64_t getAllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

void countPooledAllocation(std::size_t size)
{
    t_pooled += static_cast<std::int64_t>(static_cast<std::uint32_t>(size));
    if (t_pooled > kPooledCountSlack) {
        flushPooledCounts();
    }
    const std::uint32_t total = g_total.load(std::memory_order_relaxed) + static_cast<std::uint32_t>(t_pooled);
    if (total > kMemoryNoticeThreshold) {
        if (MemoryLimitCallback callback = g_callback.load(std::memory_order_acquire)) {
            callback(kMemoryLimit, total);
        }
    }
}

void countPooledRelease(std::size_t size)
{
    t_pooled -= static_cast<std::int64_t>(static_cast<std::uint32_t>(size));
    if (t_pooled < -static_cast<std::int64_t>(kPooledCountSlack)) {
        flushPooledCounts();
    }
}

void flushPooledCounts()
{
    if (t_pooled != 0) {
        g_total.fetch_add(static_cast<std::uint32_t>(t_pooled), std::memory_order_relaxed);
        t_pooled = 0;
    }
}

} // namespace OSSI

namespace {
constexpr std::size_t kPlain = 0; // the minimum alignment
std::size_t toSize(std::align_val_t alignment)
{
    return static_cast<std::size_t>(alignment);
}
} // namespace

// clang-format off
void* operator new(std::size_t size) { return OSSI::allocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return OSSI::allocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return OSSI::allocateCounted(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return OSSI::allocateCounted(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OSSI::allocateOrThrow(size, toSize(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OSSI::allocateOrThrow(size, toSize(alignment)); }
// clang-format on
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OSSI::allocateCounted(size, toSize(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OSSI::allocateCounted(size, toSize(alignment));
}

// Every block carries its own layout, so all forms of delete release any block alike.
// clang-format off
void operator delete(void* object) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, std::size_t) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, std::size_t) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, std::align_val_t) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, std::align_val_t) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, std::size_t, std::align_val_t) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, std::size_t, std::align_val_t) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, std::align_val_t, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, std::align_val_t, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }
// clang-format on

// NOTE 1: The machine's blocks had a 4-byte header, enough on a 32-bit target whose heap
// aligned to 8. Here objects need 16-byte alignment (long double, SSE types, max_align_t), so the
// header takes a whole 16-byte unit, and over-aligned types get a header of their alignment.
// The heap block is asked for with that alignment explicitly rather than relying on the host
// heap's habit. One layout for all blocks means a block released through the "wrong" form of
// delete (aligned or not) is still released whole and counted right. The whole block is
// zero-filled before the record is written, as the machine's allocator did: code relies on
// objects from new starting out zeroed.
//
// NOTE 2: The zero fill comes from calloc for every block of the fundamental alignment, which
// the C library guarantees for calloc's blocks as it does for aligned_alloc's. calloc knows when
// a block is fresh from the operating system, whose pages are zero, and then writes nothing. The
// static pools (tens of thousands of message and event blocks) take megabytes at the start:
// clearing them by hand touched every page and was about a third of the time from the start of
// the process to its first line. Over-aligned blocks are rare and small, and are cleared here.
// So are the blocks of up to kLargestClearedBlock bytes, the objects a program makes and deletes
// all the time: the C library's calloc never serves from its per-thread cache of freed blocks
// and takes its general path for each, where malloc takes a block of the cache in a few steps,
// and clearing a small block costs less than that path.
