/*
 * Tests a pool of equal blocks that grows and shrinks by pages, mostly through the addresses it
 * returns and its page count. The tests fix how many blocks a page holds, in which order free
 * blocks are handed out and when an empty page is given up, first on one thread and then on
 * several. A pool expects its blocks back before it is destroyed, so the tests return what they
 * took, after which one page is left. Misuse runs in death tests, which expect the child process
 * to stop.
 */
#include "framework/MMU/CPagedPool.h"

#include "framework/MMU/tests/MmuTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <latch>
#include <random>
#include <set>
#include <thread>
#include <vector>

using mmutest::assertionAt;
using ::testing::ExitedWithCode;

namespace {

// Returns the blocks in the order in which the pool gave them; the caller has to release each one.
std::vector<void*> allocateMany(MMU::CPagedPool& pool, std::size_t n)
{
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < n; ++i) {
        blocks.push_back(pool.allocate());
    }
    return blocks;
}

TEST(CPagedPool, BlocksPerPageFollowTheBlockSize)
{
    struct Case {
        std::size_t blockSize;
        unsigned blocksPerPage;
    };
    // The expected number is the page size divided by the block size, rounded down and capped. 17
    // bytes give 240 blocks, or 4080 bytes, with 16 bytes of the page left over; a block of 4096
    // bytes fills its page alone.
    const Case cases[] = {
        {1, 255},  // 2048-byte pages, capped at 255
        {8, 255},  // 2048 / 8 = 256, capped
        {9, 255},  // 4096-byte pages from 9 bytes on: 455, capped
        {17, 240}, // 4096 / 17
        {64, 64},  {4096, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockSize);
        MMU::CPagedPool pool(c.blockSize);
        EXPECT_EQ(pool.getBlocksPerPage(), c.blocksPerPage);

        // A page really holds that many: one more opens the second page.
        std::vector<void*> blocks = allocateMany(pool, c.blocksPerPage);
        EXPECT_EQ(pool.getPageCount(), 1u);
        blocks.push_back(pool.allocate());
        EXPECT_EQ(pool.getPageCount(), 2u);
        // Blocks go back in the order of allocation: the first page empties and stays as the
        // spare, until the last release empties the second page too and one of the two goes.
        for (void* block : blocks) {
            pool.deallocate(block);
        }
        EXPECT_EQ(pool.getPageCount(), 1u);
    }
}

TEST(CPagedPool, BlocksDoNotOverlapAndAreReusedBeforeANewPage)
{
    constexpr std::size_t kBlockSize = 40;
    MMU::CPagedPool pool(kBlockSize);
    const std::size_t perPage = pool.getBlocksPerPage();
    std::vector<void*> blocks = allocateMany(pool, 3 * perPage);
    EXPECT_EQ(pool.getPageCount(), 3u);

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The values repeat only 251 blocks apart, so neighbours differ. All blocks are written
        // before the first is read back, so that a write reaching into another block shows.
        std::memset(blocks[i], static_cast<int>(i % 251), kBlockSize);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t b = 0; b < kBlockSize; ++b) {
            ASSERT_EQ(bytes[b], i % 251) << "block " << i << " overlaps another";
        }
    }

    // Blocks given back in the middle pages are taken again before a page is added.
    std::set<void*> released;
    // At 4096 / 40 = 102 blocks a page these are blocks 51 to 152, half of the first page and half
    // of the second. Neither page becomes empty, so none is given up and the count stays at 3.
    for (std::size_t i = perPage / 2; i < perPage / 2 + perPage; ++i) {
        pool.deallocate(blocks[i]);
        released.insert(blocks[i]);
    }
    for (std::size_t i = perPage / 2; i < perPage / 2 + perPage; ++i) {
        void* block = pool.allocate();
        EXPECT_EQ(released.count(block), 1u);
        blocks[i] = block;
    }
    EXPECT_EQ(pool.getPageCount(), 3u);
    for (void* block : blocks) {
        pool.deallocate(block);
    }
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST(CPagedPool, HandsOutReleasedBlocksLastFirstThenTheOthersInOrder)
{
    constexpr std::size_t kBlockSize = 24;
    // The address of a block counted from the first one of its page; it holds only within that
    // page, as separate pages need not be adjacent.
    auto at = [](void* first, std::size_t index) {
        return static_cast<void*>(static_cast<unsigned char*>(first) + index * kBlockSize);
    };
    // One block at a time and in runs: the same blocks in the same order.
    for (const bool inRuns : {false, true}) {
        SCOPED_TRACE(inRuns ? "allocateBlocks" : "allocate");
        MMU::CPagedPool pool(kBlockSize);
        const std::size_t perPage = pool.getBlocksPerPage();
        // Hides which call is used, so that both ways of allocating must meet the same
        // expectations.
        auto take = [&pool, inRuns](std::size_t n) {
            if (!inRuns) {
                return allocateMany(pool, n);
            }
            std::vector<void*> blocks(n);
            EXPECT_EQ(pool.allocateBlocks(blocks.data(), n), n);
            return blocks;
        };
        std::vector<void*> first = take(10);
        for (std::size_t i = 0; i < first.size(); ++i) {
            ASSERT_EQ(first[i], at(first[0], i)) << "a new page's blocks in their order";
        }
        pool.deallocate(first[4]);
        pool.deallocate(first[1]);
        const std::vector<void*> again = take(4);
        // Block 1 was released last and so comes first, then block 4, and only then blocks 10 and
        // 11, which had not been used yet.
        EXPECT_EQ(again, (std::vector<void*>{first[1], first[4], at(first[0], 10), at(first[0], 11)}));
        // The rest of the page, then a second page.
        const std::vector<void*> rest = take(perPage - 12 + 2);
        EXPECT_EQ(rest[perPage - 13], at(first[0], perPage - 1));
        EXPECT_EQ(pool.getPageCount(), 2u);
        // Blocks 1 and 4 appear in both first and again, since they were handed out twice. The set
        // holds them once, so that each block is released once.
        std::set<void*> distinct(first.begin(), first.end());
        distinct.insert(again.begin(), again.end());
        distinct.insert(rest.begin(), rest.end());
        EXPECT_EQ(distinct.size(), perPage + 2);
        for (void* block : distinct) {
            pool.deallocate(block);
        }
        EXPECT_EQ(pool.getPageCount(), 1u);
    }
}

TEST(CPagedPool, KeepsAtMostOneEmptyPage)
{
    // Pages of one block each: page i holds block i until pages move.
    {
        MMU::CPagedPool pool(4096);
        std::vector<void*> blocks = allocateMany(pool, 4);
        pool.deallocate(blocks[3]); // the last page is empty and stays
        EXPECT_EQ(pool.getPageCount(), 4u);
        pool.deallocate(blocks[0]); // a second empty page: one goes
        EXPECT_EQ(pool.getPageCount(), 3u);
        pool.deallocate(blocks[1]); // again: one goes, the full page of block 2 stays
        EXPECT_EQ(pool.getPageCount(), 2u);
        pool.deallocate(blocks[2]);
        EXPECT_EQ(pool.getPageCount(), 1u);
    }
    // Random release orders over many pages: never more than one page beyond those in use.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Four blocks of 1024 bytes fit a page, so 32 blocks fill the 8 pages, and pages this
        // small empty at many different points of a shuffled release.
        MMU::CPagedPool pool(1024);
        const std::size_t perPage = pool.getBlocksPerPage();
        constexpr std::size_t kPages = 8;
        std::vector<void*> blocks = allocateMany(pool, kPages * perPage);
        std::vector<std::size_t> order(blocks.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // The seed fixes the order, so a failure can be repeated from the seed in the trace.
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));

        // Pages move as a whole, so block i stays with the others that were on its first page.
        std::vector<std::size_t> inUse(kPages, perPage);
        for (std::size_t i : order) {
            pool.deallocate(blocks[i]);
            // Block 13, for example, belongs to group 13 / 4 = 3. A group with a block still out
            // stands for a page the pool has to keep.
            --inUse[i / perPage];
            const auto pagesInUse = static_cast<std::size_t>(
                std::count_if(inUse.begin(), inUse.end(), [](std::size_t n) { return n > 0; }));
            // The one page above those in use is the spare. The lower bound never falls below 1,
            // because the pool keeps a page even when no block is out.
            ASSERT_LE(pool.getPageCount(), pagesInUse + 1);
            ASSERT_GE(pool.getPageCount(), std::max<std::size_t>(pagesInUse, 1));
        }
        EXPECT_EQ(pool.getPageCount(), 1u);
    }
}

TEST(CPagedPool, ConcurrentAllocationsNeverShareABlock)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    constexpr int kHeld = 40; // spreads over several pages, which come and go
    constexpr std::size_t kBlockSize = 256;
    // Pages hold 4096 / 256 = 16 blocks, so six threads with 40 blocks each need up to 15 pages at
    // once.
    MMU::CPagedPool pool(kBlockSize);

    // Lets the threads begin together, so that they compete from the first allocation on.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            std::vector<void*> held(kHeld);
            for (int round = 0; round < kRounds; ++round) {
                // Each thread writes its own value, 1 to 6, so a foreign write into a held block
                // can be told from its own.
                const int marker = 1 + t;
                for (void*& block : held) {
                    block = pool.allocate();
                    std::memset(block, marker, kBlockSize);
                }
                // Checked only once all 40 blocks are filled, which leaves time for another
                // owner's write to land.
                for (void* block : held) {
                    const auto* bytes = static_cast<const unsigned char*>(block);
                    ASSERT_TRUE(std::all_of(bytes, bytes + kBlockSize, [&](unsigned char b) { return b == marker; }))
                        << "a block was handed to two owners";
                    pool.deallocate(block);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST(CPagedPoolDeathTest, ProgrammingErrorsStopTheProgram)
{
    const auto stops = ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(MMU::CPagedPool(0), stops, assertionAt("CPagedPool\\.cpp", 41));
    // One byte above the largest block size, 4096, which the tests above use successfully.
    EXPECT_EXIT(MMU::CPagedPool(4097), stops, assertionAt("CPagedPool\\.cpp", 50));

    MMU::CPagedPool pool(32);
    EXPECT_EXIT(
        {
            int elsewhere = 0;
            pool.deallocate(&elsewhere);
        },
        stops, assertionAt("CPagedPool\\.cpp", 172));
    // The foreign address is released once before the first allocation and once after it, because
    // the pool stops at a different check in each case.
    void* block = pool.allocate();
    EXPECT_EXIT(
        {
            int elsewhere = 0;
            pool.deallocate(&elsewhere);
        },
        stops, assertionAt("CPagedPool\\.cpp", 177));
    // The address lies inside a page but not at the start of a block.
    EXPECT_EXIT(pool.deallocate(static_cast<char*>(block) + 1), stops, assertionAt("CPagedPool\\.cpp", 262));
    EXPECT_EXIT(
        {
            void* other = pool.allocate();
            pool.deallocate(other);
            pool.deallocate(other);
        },
        stops, assertionAt("CPagedPool\\.cpp"));
    // The pool goes out of scope with a block still out, and its destructor stops the program.
    EXPECT_EXIT(
        {
            MMU::CPagedPool leaking(32);
            leaking.allocate();
        },
        stops, assertionAt("CPagedPool\\.cpp", 60));
    // The statements above ran in child processes, so here block is still out. It has to go back
    // before pool is destroyed, or the check for leaked blocks would stop the test itself.
    pool.deallocate(block);
}

#if defined(KVD_ADDRESS_SANITIZER)
TEST(CPagedPoolDeathTest, UseAfterReleaseIsCaught)
{
    MMU::CPagedPool pool(64);
    // With this block in use, the release below does not empty the page, so the read meets a
    // released block inside a page that is still in service.
    void* kept = pool.allocate();
    EXPECT_DEATH(
        {
            auto* volatile block = static_cast<unsigned char*>(pool.allocate());
            pool.deallocate(block);
            mmutest::escape(block);
            std::printf("%d\n", block[10]);
        },
        "use-after-poison");
    // Byte 63 is the last of the 64: a block in use must be writable up to its end.
    static_cast<unsigned char*>(kept)[63] = 1;
    pool.deallocate(kept);
}
#endif

} // namespace
