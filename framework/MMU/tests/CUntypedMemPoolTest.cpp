/*
 * Checks a pool of fixed-size blocks that hands out its own blocks first and turns to the heap
 * when none is free. The tests take and give back known numbers of blocks, then compare the pool's
 * used and free counts, the heap's byte count and the reports collected in ReportLog. Low-state
 * reports are made during allocations, so a test that wants to see one end releases blocks and
 * then allocates once more. Further tests cover the order in which blocks return, the mapping
 * between addresses and indexes, use from several threads, and misuse that stops the program.
 */
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"

#include "framework/MMU/tests/MmuTestSupport.h"
#include "framework/OSSI/CountingAllocator.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using mmutest::assertionAt;
using mmutest::EndReport;
using mmutest::Report;
using mmutest::ReportLog;
using ::testing::ExitedWithCode;

namespace {

class CUntypedMemPoolTest : public mmutest::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Tests that look at the trace instead set the handlers back to null themselves.
        ReportLog::install();
    }
};
using CUntypedMemPoolDeathTest = CUntypedMemPoolTest;

// n may exceed what the pool has free: the rest then comes from the heap, and releaseAll() can
// take such blocks too, because deallocate() tells the two kinds apart.
std::vector<void*> allocateMany(MMU::CUntypedMemPool& pool, std::uint32_t n)
{
    std::vector<void*> blocks;
    for (std::uint32_t i = 0; i < n; ++i) {
        blocks.push_back(pool.allocate());
    }
    return blocks;
}

// Gives the blocks back in vector order, which is also the order in which the pool will later
// reuse them. Clearing the vector keeps a second call from releasing them again.
void releaseAll(MMU::CUntypedMemPool& pool, std::vector<void*>& blocks)
{
    for (void* block : blocks) {
        pool.deallocate(block);
    }
    blocks.clear();
}

TEST_F(CUntypedMemPoolTest, ReportsALowStateOnceWhenItBeginsAndOnceWhenItEndsWithTheTimesItFellLow)
{
    struct Case {
        std::uint32_t count;
        std::uint32_t threshold; // the most free blocks that count as low
        std::uint32_t recovered; // the fewest free blocks at an allocation that end the low state
    };
    // In these cases low means a fifth of the blocks, rounded up, so 7 blocks give 2. The state
    // ends when more than half are free after an allocation: with 10 blocks, 5 free is not enough
    // and 6 is.
    const Case cases[] = {{1000, 200, 501}, {5000, 1000, 2501}, {7, 2, 4}, {10, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ReportLog::clear();
        MMU::CUntypedMemPool pool(c.count, 16, "lowPool");

        // Down to threshold + 1 free: not low yet.
        std::vector<void*> blocks = allocateMany(pool, c.count - c.threshold - 1);
        EXPECT_TRUE(ReportLog::low().empty());

        // In the pool of 10, the 7 blocks taken above leave 3 free; this one leaves 2, which is
        // the threshold, and the low state begins.
        void* entering = pool.allocate();
        EXPECT_EQ(ReportLog::low(), (std::vector<Report>{{"lowPool", c.threshold}}));

        // An on/off flood around the mark: back above it and down to it again, a hundred times,
        // one block lower the last time. Still the one low state: nothing more is said.
        for (int i = 0; i < 100; ++i) {
            pool.deallocate(entering);
            pool.deallocate(blocks.back());
            blocks.back() = pool.allocate();
            entering = pool.allocate();
        }
        // Takes the free count to threshold - 1, the lowest value that the end report and the
        // statistics must show further down.
        void* lowest = pool.allocate();
        EXPECT_EQ(ReportLog::low().size(), 1u);
        EXPECT_TRUE(ReportLog::ended().empty());

        // Above the mark but not yet half free: still low.
        pool.deallocate(lowest);
        pool.deallocate(entering);
        // Stops with exactly c.recovered blocks free. The allocation after the loop takes one of
        // them, so it sees one too few: 5 of 10.
        while (blocks.size() > c.count - c.recovered) {
            pool.deallocate(blocks.back());
            blocks.pop_back();
        }
        blocks.push_back(pool.allocate());
        EXPECT_TRUE(ReportLog::ended().empty()) << "free " << c.recovered - 1;

        // Half free and more: the next allocation ends it, with the count.
        pool.deallocate(blocks.back());
        pool.deallocate(blocks[0]);
        // Two blocks went back and one is taken, so this allocation leaves c.recovered free, 6 of
        // 10, and ends the state.
        blocks.back() = pool.allocate();
        // The first entry was released above; left in the list, it would be given back a second
        // time by releaseAll().
        blocks.erase(blocks.begin());
        // 101 is the first fall to the mark plus one for each of the 100 rounds. Going on down to
        // the lowest count is no new fall, since the pool was already at the mark.
        EXPECT_EQ(ReportLog::ended(), (std::vector<EndReport>{{"lowPool", 101, c.threshold - 1}}));
        EXPECT_EQ(ReportLog::low().size(), 1u);

        MMU::CUntypedMemPool::Statistics statistics;
        pool.getStatistics(statistics);
        EXPECT_EQ(statistics.count, c.count);
        EXPECT_EQ(statistics.freeCount, c.recovered);
        EXPECT_EQ(statistics.lowestFreeCount, c.threshold - 1);
        EXPECT_EQ(pool.getUsedCount(), c.count - c.recovered);

        // A new low state is said again.
        std::vector<void*> more = allocateMany(pool, c.recovered - c.threshold);
        // Taking c.recovered - c.threshold blocks, 4 in the pool of 10, lands exactly on the mark
        // again.
        EXPECT_EQ(ReportLog::low(), (std::vector<Report>{{"lowPool", c.threshold}, {"lowPool", c.threshold}}));
        releaseAll(pool, more);
        releaseAll(pool, blocks);
        EXPECT_EQ(pool.getUsedCount(), 0u);
    }
}

TEST_F(CUntypedMemPoolTest, AMessagePoolSaysAtAnyMomentWhetherHalfItsBlocksAreInUse)
{
    MMU::CUntypedMemPool messages(10, 16, "messagePool", MMU::CUntypedMemPool::Use::messages);
    MMU::CUntypedMemPool objects(10, 16, "objectPool");
    // The count is static and covers the message pools of the whole process, so the checks compare
    // with a starting value and not with zero.
    const std::uint32_t before = MMU::CUntypedMemPool::getBusyMessagePools();
    std::vector<void*> objectBlocks = allocateMany(objects, 10);
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before) << "a pool of other objects does not count";

    std::vector<void*> blocks = allocateMany(messages, 4);
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before);
    // The fifth of 10 blocks: exactly half in use already counts as busy, while 4 does not.
    blocks.push_back(messages.allocate());
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before + 1);
    // At once as blocks come back, unlike the reports, which wait for an allocation.
    messages.deallocate(blocks.back());
    blocks.pop_back();
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before);

    // Two threads taking and giving back around the mark leave the count right.
    std::latch start(2);
    // Four blocks stay taken during the run and each thread holds at most one more, so the used
    // count moves between 4 and 6 and crosses the mark of 5 from both threads. A crossing missed
    // or counted twice would still show after the joins.
    auto churn = [&] {
        start.arrive_and_wait();
        for (int i = 0; i < 20000; ++i) {
            messages.deallocate(messages.allocate());
        }
    };
    std::thread first(churn);
    std::thread second(churn);
    first.join();
    second.join();
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before);
    blocks.push_back(messages.allocate());
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before + 1);
    releaseAll(messages, blocks);
    releaseAll(objects, objectBlocks);
    EXPECT_EQ(MMU::CUntypedMemPool::getBusyMessagePools(), before);
}

TEST_F(CUntypedMemPoolTest, EmptyPoolServesFromTheHeapAndReportsOnce)
{
    constexpr std::size_t kBlockSize = 48;
    MMU::CUntypedMemPool pool(2, kBlockSize, "tinyPool");
    std::vector<void*> blocks = allocateMany(pool, 2);
    // Makes room before the heap is first read, so that the vector does not grow between the
    // readings when a third block is pushed later.
    blocks.reserve(3);
    // ReportLog::empty() returns the reports of pools that ran out; the second empty() asks
    // whether there are any. Taking the last free block is not yet such a case: the report comes
    // with the first request that finds none.
    EXPECT_TRUE(ReportLog::empty().empty());

    const std::uint32_t heapBefore = OSSI::getAllocatedBytes();
    void* third = pool.allocate();
    EXPECT_EQ(ReportLog::empty(), (std::vector<Report>{{"tinyPool", 0}}));
    EXPECT_EQ(pool.indexOf(third), MMU::CUntypedMemPool::kNoIndex);
    EXPECT_EQ(OSSI::getAllocatedBytes() - heapBefore, kBlockSize) << "the third block is a heap block";
    std::memset(third, 0x5A, kBlockSize);

    void* fourth = pool.allocate();
    EXPECT_EQ(ReportLog::empty().size(), 1u) << "reported once only";
    pool.deallocate(third);
    pool.deallocate(fourth);
    EXPECT_EQ(OSSI::getAllocatedBytes(), heapBefore) << "heap blocks go back to the heap";
    // Only the pool's own blocks count as used, so the two heap blocks never appeared here.
    EXPECT_EQ(pool.getUsedCount(), 2u);

    // Once in the pool's life: running empty again is not reported.
    releaseAll(pool, blocks);
    for (int i = 0; i < 3; ++i) {
        blocks.push_back(pool.allocate());
    }
    EXPECT_EQ(ReportLog::empty().size(), 1u);
    releaseAll(pool, blocks);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    // The first reading included the two pool blocks then handed out, 2 * 48 = 96 bytes, so the
    // end value lies below it by that much.
    EXPECT_EQ(OSSI::getAllocatedBytes(), heapBefore - 2 * kBlockSize)
        << "the two pool blocks held at the first reading are back in the pool";
}

// A pool's reserve is not the machine's heap: only the blocks handed out count, and each counts
// until it comes back, whichever thread gives it back.
TEST_F(CUntypedMemPoolTest, BlocksCountInTheHeapWhileHandedOutNotAsAReserve)
{
    constexpr std::size_t kBlockSize = 120;
    constexpr std::uint32_t kCount = 50000;
    std::vector<void*> blocks;
    // Reserved before the first reading, so that the vector's own memory does not enter the
    // differences.
    blocks.reserve(300);
    OSSI::flushPooledCounts();
    const std::uint32_t before = OSSI::getAllocatedBytes();
    auto pool = std::make_unique<MMU::CUntypedMemPool>(kCount, kBlockSize, "largePool");
    EXPECT_LT(OSSI::getAllocatedBytes() - before, 1024u) << "a reserve of 6 MB costs nothing until used";

    for (int i = 0; i < 300; ++i) {
        blocks.push_back(pool->allocate());
    }
    // 300 * 120 = 36000 bytes of blocks, plus the pool object itself, which make_unique placed on
    // the heap.
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 300 * kBlockSize + sizeof(MMU::CUntypedMemPool));
    std::thread other([&] {
        for (std::size_t i = 0; i < 100; ++i) {
            pool->deallocate(blocks[i]);
        }
        // Flushed on the thread that did the releases, and once more on the main thread after the
        // join, before the total is read: 100 blocks fewer leave 24000 bytes.
        OSSI::flushPooledCounts();
    });
    other.join();
    OSSI::flushPooledCounts();
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 200 * kBlockSize + sizeof(MMU::CUntypedMemPool));
    // These 100 were given back by the other thread and must not be released again.
    blocks.erase(blocks.begin(), blocks.begin() + 100);
    releaseAll(*pool, blocks);
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, sizeof(MMU::CUntypedMemPool));
    pool.reset();
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST_F(CUntypedMemPoolTest, WithoutHandlersReportsGoToTheTraceAndTheMachineGoesOn)
{
    MMU::setPoolLowHandler(nullptr);
    MMU::setPoolEmptyHandler(nullptr);
    MMU::setPoolLowEndedHandler(nullptr);
    MMU::CUntypedMemPool pool(5, 8, "plainPool");
    TCS::CConsoleTraceController console;
    // The controller is a local object, so it has to be taken out again before the test returns; a
    // trace made later would otherwise reach a destroyed object.
    TCSI::setTraceController(&console);

    kvdtest::TraceCapture capture;
    // The fourth block leaves 1 of 5 free, which is the low mark. The sixth finds the pool empty
    // and comes from the heap, so it is still a usable block.
    std::vector<void*> blocks = allocateMany(pool, 6);
    const std::string output = capture.text();
    TCSI::setTraceController(nullptr);

    EXPECT_NE(output.find("MMU/Warning/Default> memory pool 'plainPool' low (1 of 5 free)\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("MMU/FatalError/Default> memory pool 'plainPool' empty!\n"), std::string::npos) << output;
    EXPECT_NE(blocks.back(), nullptr);
    releaseAll(pool, blocks);
}

TEST_F(CUntypedMemPoolTest, AReportWhoseTraceLevelIsOffTakesNoHeapBlock)
{
    MMU::setPoolLowHandler(nullptr);
    MMU::setPoolEmptyHandler(nullptr);
    TCSI::CTraceObservable* mmu = nullptr;
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        if (std::strcmp(observable->getName(), "MMU") == 0) {
            mmu = observable;
        }
    }
    ASSERT_NE(mmu, nullptr);
    mmu->setLevel(TCSI::kTraceOff);
    MMU::CUntypedMemPool pool(5, 8, "quietPool");
    // A plain array, because a growing vector would add heap allocations of its own between the
    // two readings.
    void* blocks[5] = {};

    const std::uint64_t before = OSSI::getAllocationCount();
    for (void*& block : blocks) {
        block = pool.allocate();
    }
    const std::uint64_t after = OSSI::getAllocationCount();
    // The observable comes from a registry shared by the program, so its level is restored before
    // the checks and does not stay off for later tests.
    mmu->resetLevel();

    EXPECT_EQ(after, before) << "the pool fell low and ran out of free blocks with its trace off";
    for (void* block : blocks) {
        pool.deallocate(block);
    }
}

TEST_F(CUntypedMemPoolTest, BlocksAreDistinctAndMapToTheirIndexes)
{
    constexpr std::uint32_t kCount = 10;
    constexpr std::size_t kBlockSize = 24;
    MMU::CUntypedMemPool pool(kCount, kBlockSize, "indexPool");
    std::vector<void*> blocks = allocateMany(pool, kCount);

    // All blocks are filled before the first is read back: if two overlapped, the later fill would
    // have changed bytes of the earlier block.
    for (std::uint32_t i = 0; i < kCount; ++i) {
        std::memset(blocks[i], static_cast<int>(i), kBlockSize);
    }
    for (std::uint32_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t b = 0; b < kBlockSize; ++b) {
            ASSERT_EQ(bytes[b], i) << "blocks overlap";
        }
        const std::uint16_t index = pool.indexOf(blocks[i]);
        ASSERT_LT(index, kCount);
        EXPECT_EQ(pool.blockAddress(index), blocks[i]);
    }

    auto* first = static_cast<unsigned char*>(pool.blockAddress(0));
    auto* last = static_cast<unsigned char*>(pool.blockAddress(kCount - 1));
    EXPECT_EQ(pool.indexOf(nullptr), MMU::CUntypedMemPool::kNoIndex);
    EXPECT_EQ(pool.indexOf(first - 1), MMU::CUntypedMemPool::kNoIndex);
    // indexOf() accepts an address anywhere in a block, not just its start. The last byte of the
    // last block still gives 9, while one byte further, or one before block 0, gives kNoIndex.
    EXPECT_EQ(pool.indexOf(last + kBlockSize - 1), kCount - 1);
    EXPECT_EQ(pool.indexOf(last + kBlockSize), MMU::CUntypedMemPool::kNoIndex);
    // kNoIndex maps to null, the reverse of indexOf(nullptr). Another index out of range stops the
    // program, as a later test shows.
    EXPECT_EQ(pool.blockAddress(MMU::CUntypedMemPool::kNoIndex), nullptr);
    releaseAll(pool, blocks);
}

// Every block is used once, in the order of the indexes, before a released one comes back; the
// released ones then come back in the order of their release.
TEST_F(CUntypedMemPoolTest, BlocksComeOutInIndexOrderThenInTheOrderOfTheirRelease)
{
    constexpr std::uint32_t kCount = 6;
    MMU::CUntypedMemPool pool(kCount, 16, "orderPool");
    // Returns just the index and drops the address; the test gets the block back through
    // blockAddress() when it has to release it.
    auto indexOfNext = [&pool] { return pool.indexOf(pool.allocate()); };

    EXPECT_EQ(indexOfNext(), 0u);
    EXPECT_EQ(indexOfNext(), 1u);
    EXPECT_EQ(indexOfNext(), 2u);
    // Block 1 goes back before block 0. Both wait behind the unused blocks 3, 4 and 5, and then
    // come out as 1, 0.
    pool.deallocate(pool.blockAddress(1));
    pool.deallocate(pool.blockAddress(0));
    EXPECT_EQ(pool.getUsedCount(), 1u);
    EXPECT_EQ(indexOfNext(), 3u);
    EXPECT_EQ(indexOfNext(), 4u);
    EXPECT_EQ(indexOfNext(), 5u);
    EXPECT_EQ(indexOfNext(), 1u);
    // Block 0 is still waiting at this point, so block 4 queues behind it.
    pool.deallocate(pool.blockAddress(4));
    EXPECT_EQ(indexOfNext(), 0u);
    EXPECT_EQ(indexOfNext(), 4u);
    EXPECT_EQ(pool.getUsedCount(), kCount);
    EXPECT_TRUE(ReportLog::empty().empty());

    // Full: the heap serves, and its block goes back to the heap.
    void* fromHeap = pool.allocate();
    EXPECT_EQ(pool.indexOf(fromHeap), MMU::CUntypedMemPool::kNoIndex);
    pool.deallocate(fromHeap);
    for (std::uint16_t i = 0; i < kCount; ++i) {
        pool.deallocate(pool.blockAddress(i));
    }
    MMU::CUntypedMemPool::Statistics statistics;
    pool.getStatistics(statistics);
    EXPECT_EQ(statistics.freeCount, kCount);
    EXPECT_EQ(statistics.lowestFreeCount, 0u);
    // The ring holds all the blocks now, in the order of the release above.
    for (std::uint16_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(indexOfNext(), i);
    }
    for (std::uint16_t i = 0; i < kCount; ++i) {
        pool.deallocate(pool.blockAddress(i));
    }
}

TEST_F(CUntypedMemPoolTest, ConcurrentAllocationsNeverShareABlock)
{
    // Fewer blocks than the threads hold at their peak, so the heap fallback is crossed too.
    constexpr int kThreads = 6;
    constexpr int kRounds = 3000;
    constexpr int kHeld = 4;
    constexpr std::size_t kBlockSize = 32;
    // 6 * 4 - 2 = 22 blocks, against 24 when all threads hold their four at once.
    MMU::CUntypedMemPool pool(kThreads * kHeld - 2, kBlockSize, "sharedPool");

    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                void* held[kHeld];
                for (int h = 0; h < kHeld; ++h) {
                    held[h] = pool.allocate();
                    // Each thread and slot has its own value, from 1 to 24, which fits in a byte.
                    // If another owner wrote to the same block before the check below, a foreign
                    // value would be found.
                    std::memset(held[h], t * kHeld + h + 1, kBlockSize);
                }
                for (int h = 0; h < kHeld; ++h) {
                    const auto* bytes = static_cast<const unsigned char*>(held[h]);
                    for (std::size_t b = 0; b < kBlockSize; ++b) {
                        ASSERT_EQ(bytes[b], t * kHeld + h + 1) << "a block was handed to two owners";
                    }
                    pool.deallocate(held[h]);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(pool.getUsedCount(), 0u);
    // Whether the pool ran out depends on how the threads overlapped, so no report is as correct
    // as one.
    EXPECT_LE(ReportLog::empty().size(), 1u);
    // Every block came back exactly once: the whole pool can be taken again.
    std::vector<void*> blocks = allocateMany(pool, kThreads * kHeld - 2);
    // Heap blocks are not counted as used, so a pool block lost during the run would make this
    // less than 22.
    EXPECT_EQ(pool.getUsedCount(), static_cast<std::uint32_t>(kThreads * kHeld - 2));
    releaseAll(pool, blocks);
}

TEST_F(CUntypedMemPoolDeathTest, DoubleReleaseStopsTheProgram)
{
    MMU::CUntypedMemPool pool(4, 16, "doublePool");
    // When all other blocks are free the ring overflows; otherwise the block's in-use flag tells.
    struct Case {
        const char* name;
        std::uint32_t othersInUse;
    };
    // With no others in use, the first release makes all 4 blocks free and the second has no room
    // in the ring. With 2 others in use there is still room, so only the flag can catch it.
    const Case cases[] = {{"all other blocks free", 0}, {"other blocks in use", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps run in a child process, so the pool here stays untouched and each case starts
        // with 4 free blocks.
        EXPECT_EXIT(
            {
                std::vector<void*> others = allocateMany(pool, c.othersInUse);
                void* block = pool.allocate();
                pool.deallocate(block);
                pool.deallocate(block);
            },
            ExitedWithCode(TCSI::kAssertionExitCode), assertionAt("CUntypedMemPool\\.cpp", 137));
    }
}

TEST_F(CUntypedMemPoolDeathTest, ProgrammingErrorsStopTheProgram)
{
    MMU::CUntypedMemPool pool(4, 16, "checkedPool");
    EXPECT_EXIT(MMU::CUntypedMemPool(0xFFFE, 8, "tooLarge"), ExitedWithCode(TCSI::kAssertionExitCode),
                assertionAt("CUntypedMemPool\\.cpp", 31));
    // Valid indexes in a pool of 4 are 0 to 3, so 4 is the first one beyond the end.
    EXPECT_EXIT(pool.blockAddress(4), ExitedWithCode(TCSI::kAssertionExitCode),
                assertionAt("CUntypedMemPool\\.cpp", 51));
    // A block that was never handed out cannot come back.
    EXPECT_EXIT(pool.deallocate(pool.blockAddress(3)), ExitedWithCode(TCSI::kAssertionExitCode),
                assertionAt("CUntypedMemPool\\.cpp", 137));
    // The address lies inside a block but is not its start. indexOf() would still map it to that
    // block, so a valid index alone does not make an address fit for release.
    EXPECT_EXIT(
        {
            auto* block = static_cast<unsigned char*>(pool.allocate());
            pool.deallocate(block + 4);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), assertionAt("CUntypedMemPool\\.cpp"));
}

#if defined(KVD_ADDRESS_SANITIZER)
// Needs the address sanitizer: a released block remains the pool's memory, so without poisoning a
// read from it would go unnoticed.
TEST_F(CUntypedMemPoolDeathTest, UseAfterReleaseIsCaught)
{
    MMU::CUntypedMemPool pool(4, 16, "poisonPool");
    void* kept = pool.allocate();
    // The pointer is volatile and the byte is printed, so that the compiler keeps the read after
    // the release.
    EXPECT_DEATH(
        {
            auto* volatile block = static_cast<unsigned char*>(pool.allocate());
            pool.deallocate(block);
            mmutest::escape(block);
            std::printf("%d\n", block[3]);
        },
        "use-after-poison");
    // The neighbour in use stays usable, and a block taken again is usable.
    static_cast<unsigned char*>(kept)[15] = 1;
    pool.deallocate(kept);
    void* again = pool.allocate();
    static_cast<unsigned char*>(again)[0] = 1;
    pool.deallocate(again);
}
#endif

} // namespace
