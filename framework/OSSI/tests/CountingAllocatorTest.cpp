/*
 * Checks the counting operator new and delete by reading the running total before, during and
 * after allocations made through their various forms. The total belongs to the whole process, so
 * the tests mostly compare two readings rather than expect an absolute value, and they take
 * readings into locals before asserting where an assertion's own memory could disturb them.
 * Further tests cover alignment, zero fill, refused sizes, the limit callback, and blocks made and
 * released on different threads. The callback test first pads the total up to the threshold and
 * records calls in fixed storage. With AddressSanitizer, child processes check that stray writes
 * are caught.
 */
#include "framework/OSSI/CountingAllocator.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <latch>
#include <new>
#include <thread>
#include <vector>

namespace {

// Keeps the compiler from pairing away a new-expression with its delete.
void escape(void* pointer)
{
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must also load the bytes afterwards instead of assuming what a new block holds.
    asm volatile("" : : "r"(pointer) : "memory");
}

// The alignment of 64 exceeds what plain operator new promises, so new-expressions of this type
// choose the align_val_t overloads. The size is 128 bytes, so the array of three counts as 384.
struct alignas(64) CacheLine {
    char bytes[128];
};

TEST(CountingAllocator, CountsExactlyTheRequestedBytesOfEveryForm)
{
    // The lambdas capture nothing and convert to plain function pointers, so the table needs no
    // heap memory of its own.
    struct Case {
        const char* name;
        std::uint32_t size;
        void* (*allocate)();
        void (*release)(void*);
    };
    const Case cases[] = {
        {"new char[100]", 100, [] { return static_cast<void*>(new char[100]); },
         [](void* p) { delete[] static_cast<char*>(p); }},
        {"operator new(100)", 100, [] { return ::operator new(100); }, [](void* p) { ::operator delete(p); }},
        {"nothrow new(37)", 37, [] { return ::operator new(37, std::nothrow); },
         [](void* p) { ::operator delete(p, std::nothrow); }},
        {"sized delete", 24, [] { return ::operator new(24); }, [](void* p) { ::operator delete(p, 24); }},
        {"new of 0 bytes", 0, [] { return ::operator new(0); }, [](void* p) { ::operator delete(p); }},
        {"over-aligned type", sizeof(CacheLine), [] { return static_cast<void*>(new CacheLine); },
         [](void* p) { delete static_cast<CacheLine*>(p); }},
        {"over-aligned array", 3 * sizeof(CacheLine), [] { return static_cast<void*>(new CacheLine[3]); },
         [](void* p) { delete[] static_cast<CacheLine*>(p); }},
        {"uncleared small block", 100, [] { return OSSI::allocateUncleared(100); },
         [](void* p) { OSSI::releaseUncleared(p); }},
        {"uncleared large block", 3 << 20, [] { return OSSI::allocateUncleared(3 << 20); },
         [](void* p) { OSSI::releaseUncleared(p); }},
        {"a store's own page", 12288,
         [] {
             // Static because the matching release has no other way to learn the count: the
             // address of this variable stands in for the block.
             static std::uint32_t counted = 0;
             counted = OSSI::countOwnPage(12288);
             EXPECT_EQ(counted, 12288u);
             return static_cast<void*>(&counted);
         },
         [](void* p) { OSSI::countOwnPageRelease(*static_cast<std::uint32_t*>(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read after the trace is set up, so that any memory the trace holds is in all three
        // readings.
        std::uint32_t before = OSSI::getAllocatedBytes();
        void* block = c.allocate();
        escape(block);
        std::uint32_t during = OSSI::getAllocatedBytes();
        c.release(block);
        std::uint32_t after = OSSI::getAllocatedBytes();
        // Unsigned subtraction keeps the difference right even if the 32-bit total wraps between
        // the readings.
        EXPECT_EQ(during - before, c.size);
        EXPECT_EQ(after, before);
    }
}

TEST(CountingAllocator, ZeroByteRequestsGiveDistinctBlocks)
{
    // Both blocks must be alive together, since the heap may hand out a released address again.
    void* first = ::operator new(0);
    void* second = ::operator new(0);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ::operator delete(first);
    ::operator delete(second);
}

TEST(CountingAllocator, BlocksAreAlignedAndZeroFilled)
{
    std::vector<unsigned char*> blocks;
    for (std::size_t size = 1; size <= 200; ++size) {
        auto* block = static_cast<unsigned char*>(::operator new(size));
        blocks.push_back(block);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << "size " << size;
        for (std::size_t i = 0; i < size; ++i) {
            ASSERT_EQ(block[i], 0) << "size " << size << " byte " << i;
        }
        // Dirty it, so that a later block reusing this memory shows whether it was filled again.
        for (std::size_t i = 0; i < size; ++i) {
            block[i] = 0xA5;
        }
        // The block of n bytes sits at index n - 1, so size 4 releases index 2, the block of 3
        // bytes. Over the loop this frees the sizes 2 to 101 once each, leaving dirtied memory for
        // later requests.
        if (size % 2 == 0) {
            ::operator delete(blocks[size / 2]);
            // Null makes the final loop's delete a no-op here instead of a second release.
            blocks[size / 2] = nullptr;
        }
    }
    for (unsigned char* block : blocks) {
        ::operator delete(block);
    }

    // Over-aligned blocks, blocks on both sides of the size from which calloc clears them, and
    // blocks large enough to come as fresh pages from the system, are zero-filled too, also where
    // a released and dirtied block of the same size is reused.
    for (int round = 0; round < 2; ++round) {
        // The header grows with the alignment: 100 bytes at 4096 take a block of 8192, with the
        // object in its second half.
        for (std::size_t alignment : {32u, 64u, 256u, 4096u}) {
            auto* block = static_cast<unsigned char*>(::operator new (100, std::align_val_t{alignment}));
            escape(block);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << "alignment " << alignment;
            EXPECT_EQ(std::count(block, block + 100, 0), 100) << "alignment " << alignment << ", round " << round;
            std::fill(block, block + 100, 0xA5);
            ::operator delete (block, std::align_val_t{alignment});
        }
        // The limit of 1024 applies to the block with its 16-byte header: 1008 bytes make a block
        // of exactly 1024, cleared by memset, while 1024 bytes make one of 1040, which comes from
        // calloc.
        for (std::size_t size : {std::size_t{992}, std::size_t{1008}, std::size_t{1024}, std::size_t{4096},
                                 std::size_t{64} << 10, std::size_t{1} << 20, std::size_t{8} << 20}) {
            auto* block = static_cast<unsigned char*>(::operator new(size));
            escape(block);
            EXPECT_EQ(static_cast<std::size_t>(std::count(block, block + size, 0)), size)
                << "size " << size << ", round " << round;
            std::fill(block, block + size, 0xA5);
            ::operator delete(block);
        }
    }
}

TEST(CountingAllocator, ImpossibleSizesAreRefusedAndNotCounted)
{
    // Sizes whose block with its header would not fit in the address space.
    for (std::size_t size : {SIZE_MAX, SIZE_MAX - 15, SIZE_MAX - 31}) {
        // SIZE_MAX - 31 is the smallest size the overflow guard refuses at 16-byte alignment,
        // where the bound is SIZE_MAX - 32. The guard returns before anything is counted.
        std::uint32_t before = OSSI::getAllocatedBytes();
        EXPECT_THROW(escape(::operator new(size)), std::bad_alloc) << size;
        EXPECT_EQ(::operator new(size, std::nothrow), nullptr) << size;
        EXPECT_EQ(::operator new (size, std::align_val_t{64}, std::nothrow), nullptr) << size;
        EXPECT_EQ(OSSI::allocateUncleared(size), nullptr) << size;
        EXPECT_EQ(OSSI::getAllocatedBytes(), before) << size;
    }
}

// Calls of the memory-limit callback, recorded without allocating.
struct LimitCall {
    std::uint32_t limit;
    std::uint32_t total;
};
LimitCall g_calls[8];
int g_callCount = 0;
// Runs inside operator new with the total above the threshold, so an allocation here would call it
// again without end.
void recordLimitCall(std::uint32_t limit, std::uint32_t total)
{
    // Calls past the eighth are still counted, but not stored.
    if (g_callCount < 8) {
        g_calls[g_callCount] = {limit, total};
    }
    ++g_callCount;
}

TEST(CountingAllocator, CallsTheLimitCallbackOnEveryAllocationAboveTheThreshold)
{
    OSSI::setMemoryLimitCallback(recordLimitCall);
    // A real block brings the total to 10 bytes below the threshold.
    std::uint32_t padding = OSSI::kMemoryNoticeThreshold - 10 - OSSI::getAllocatedBytes();
    void* large = ::operator new(padding);
    std::uint32_t nearThreshold = OSSI::getAllocatedBytes();
    // The counts are kept in locals and asserted after the blocks are released, because an
    // allocation by an assertion above the threshold would add calls.
    int callsBelow = g_callCount;

    // 41999990 + 10 gives exactly 42000000, and the test for a call is strictly greater.
    void* exactlyAtThreshold = ::operator new(10);
    int callsAt = g_callCount;
    ::operator delete(exactlyAtThreshold);

    // The total is back at 41999990, so this block brings it to 42000010 and the next one to
    // 42000011, with one call each.
    void* crossing = ::operator new(20);
    void* next = ::operator new(1);
    int callsAbove = g_callCount;
    OSSI::setMemoryLimitCallback(nullptr);
    // The total is still above the threshold here, so the lack of a call is due to the removal
    // alone.
    void* afterRemoval = ::operator new(1);
    int callsAfterRemoval = g_callCount;

    ::operator delete(afterRemoval);
    ::operator delete(next);
    ::operator delete(crossing);
    ::operator delete(large);

    EXPECT_EQ(nearThreshold, 41999990u);
    EXPECT_EQ(callsBelow, 0);
    EXPECT_EQ(callsAt, 0) << "a total of exactly the threshold is not above it";
    // Stops the test here on a mismatch, before entries that may not have been recorded are read.
    ASSERT_EQ(callsAbove, 2);
    EXPECT_EQ(g_calls[0].limit, 44000000u);
    EXPECT_EQ(g_calls[0].total, 42000010u);
    EXPECT_EQ(g_calls[1].limit, 44000000u);
    EXPECT_EQ(g_calls[1].total, 42000011u);
    EXPECT_EQ(callsAfterRemoval, 2);
}

TEST(CountingAllocator, TotalStaysExactWhenThreadsAllocateAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::uint32_t before = OSSI::getAllocatedBytes();
    std::latch start(kThreads);
    {
        // The inner scope joins the threads and frees the vector before the total is read again.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&start, t] {
                start.arrive_and_wait();
                // The slots start as null, so the deletes of the first 16 rounds do nothing.
                void* held[16] = {};
                for (int round = 0; round < kRounds; ++round) {
                    int slot = round % 16;
                    ::operator delete(held[slot]);
                    // Sizes run from 1 to 300 and differ between threads in the same round: thread
                    // 3 asks for 4 bytes, then 11.
                    held[slot] = ::operator new(static_cast<std::size_t>(1 + (round * 7 + t) % 300));
                }
                for (void* block : held) {
                    ::operator delete(block);
                }
            });
        }
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST(CountingAllocator, AThreadLeftOutOfTheTotalKeepsItBalanced)
{
    const std::uint32_t before = OSSI::getAllocatedBytes();
    void* counted = nullptr;
    void* uncounted = nullptr;
    // The counted flag is per thread, so a thread of its own keeps the change away from the test's
    // main thread.
    std::thread([&] {
        counted = ::operator new(300);
        OSSI::setThreadCounted(false);
        uncounted = ::operator new(5000);
        const std::uint32_t page = OSSI::countOwnPage(12288);
        EXPECT_EQ(page, 0u) << "a store's page keeps the count of its thread";
        OSSI::countOwnPageRelease(page);
        ::operator delete(::operator new(70)); // made and released uncounted
        OSSI::setThreadCounted(true);
    }).join();
    // Of all that the thread made, the 300 bytes from before the switch are what remains in the
    // total.
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 300u);
    // Released on a counted thread: each block gives back what it was counted with.
    ::operator delete(uncounted);
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 300u);
    std::thread([&] {
        // The flag is consulted when a block is made, not when it is released, so this delete
        // still takes the 300 bytes off.
        OSSI::setThreadCounted(false);
        ::operator delete(counted);
    }).join();
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

#if defined(KVD_ADDRESS_SANITIZER)
// GoogleTest runs suites whose names end in DeathTest first. Each statement runs in a child
// process, so the bad write does not harm this one.
TEST(CountingAllocatorDeathTest, AddressSanitizerGuardsTheHeaderAndReleasedBlocks)
{
    // A write just before the object would corrupt the size the total is reduced by.
    EXPECT_DEATH(
        {
            auto* volatile block = static_cast<char*>(::operator new(8));
            block[-1] = 1;
        },
        "AddressSanitizer");
    // Here the report comes from the released heap block itself, not from the poisoned header,
    // hence the more specific text to match.
    EXPECT_DEATH(
        {
            auto* volatile block = static_cast<char*>(::operator new(8));
            ::operator delete(block);
            block[0] = 1;
        },
        "heap-use-after-free");
}
#endif

} // namespace
