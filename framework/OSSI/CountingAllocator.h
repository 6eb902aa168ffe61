#pragma once
// The program's global operator new and delete keep a running total of the bytes in use and
// call an installed callback on every allocation while the total is above the notice threshold.
// Blocks are zero-filled and aligned to at least 16 bytes; a request of 0 bytes gets a distinct
// block. A refused request throws std::bad_alloc (null from the nothrow forms) and is not counted.
#include <cstddef>
#include <cstdint>

namespace OSSI {

// Above this many bytes in use, every allocation calls the memory-limit callback.
constexpr std::uint32_t kMemoryNoticeThreshold = 42000000;
// The limit handed to the callback and reported as the memory limit.
constexpr std::uint32_t kMemoryLimit = 44000000;

// Called on the allocating thread, inside operator new, with (limit, total in use).
using MemoryLimitCallback = void (*)(std::uint32_t limit, std::uint32_t total);

// Installs the callback, replacing any earlier one; null removes it.
void setMemoryLimitCallback(MemoryLimitCallback callback);

// Bytes requested through operator new and not yet released (headers not counted), with the
// pooled bytes counted so far (see countPooledAllocation).
std::uint32_t getAllocatedBytes();

// Blocks handed out by operator new since the program started (for measurements: a code path
// that must not allocate is checked by the difference of two readings on one thread).
std::uint64_t getAllocationCount();

// From now on the calling thread's blocks of operator new are left out of the total (false) or
// counted again (true, the default of every thread): for a thread that runs the machine's code only
// now and then, such as a fuzzer's driving thread, whose own memory between its inputs is not the
// machine's and must not bring the machine to its limit. A block keeps the count it was made with,
// so the total stays balanced whichever thread releases it.
void setThreadCounted(bool counted);

// A block counted as one of operator new, but not zero-filled: for a buffer whose owner writes
// every byte before it reads it, such as a long message joined from its pieces, where the clearing
// would be a second pass over megabytes. Null when refused (not counted then); given back with
// releaseUncleared only.
void* allocateUncleared(std::size_t size) noexcept;
void releaseUncleared(void* block) noexcept;
// A block of allocateUncleared (or null: a new one) resized to `size` bytes, its first bytes kept
// and the rest not cleared; counted with its new size. The C library moves a large block by its
// pages where it can, so a buffer that grows to megabytes is neither copied nor held twice on the
// way. Null when refused: the block is then left as it was.
void* reallocateUncleared(void* block, std::size_t size) noexcept;

// For a store that keeps its blocks in host pages of its own (an address range it reserved): a
// page it takes into use counts as a block of operator new of its size, and the memory-limit callback
// is called as for one; the answer is what it added to the total (0 on a thread left out of it),
// which the store hands back when it gives the page back.
std::uint32_t countOwnPage(std::size_t size) noexcept;
void countOwnPageRelease(std::uint32_t counted) noexcept;

// For pools that keep blocks of their own apart from operator new (the framework memory manager's
// block pool): the bytes of a block they hand out count as in use, and the memory-limit callback
// is called, as for a block of operator new; the bytes of a block given back to them are released.
// Such blocks are not counted by getAllocationCount.
// The bytes are summed per thread and join the running total when the pool moves blocks between
// a thread's cache and the shared stock (flushPooledCounts), when the sum passes
// kPooledCountSlack either way, and when the thread ends; so at most kPooledCountSlack bytes of
// each thread are not yet in the total that other threads read. The calling thread's own reading
// (getAllocatedBytes) and its callback test include its sum.
void countPooledAllocation(std::size_t size);
void countPooledRelease(std::size_t size);
void flushPooledCounts();
constexpr std::uint32_t kPooledCountSlack = 16384;

} // namespace OSSI
