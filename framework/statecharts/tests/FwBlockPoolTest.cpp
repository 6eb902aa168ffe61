#include "framework/statecharts/FwBlockPool.h"

#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwMemoryManager.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

bool allZero(const void* block, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

// Runs the function on a thread of its own, whose block cache starts empty and is handed to the
// depot when the thread ends.
template <class Function>
void onFreshThread(Function function)
{
    std::thread thread(function);
    thread.join();
}

} // namespace

TEST(FwBlockPool, ServesSmallSizesInClassesOf16Bytes)
{
    struct Case {
        std::size_t size;
        bool served;
    };
    const Case cases[] = {{0, false}, {1, true}, {16, true}, {17, true}, {256, true}, {257, false}, {4096, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FwBlockPool::serves(c.size), c.served);
    }
    // Sizes of one class share blocks: a block given back for 33 bytes serves 48.
    FwBlockPool& pool = FwBlockPool::instance();
    onFreshThread([&] {
        void* block = pool.allocate(33);
        pool.release(block, 33);
        EXPECT_EQ(pool.allocate(48), block);
        pool.release(block, 48);
    });
}

TEST(FwBlockPool, ReusesAReleasedBlockZeroFilledAndCountsOnlyTheBytesInUse)
{
    FwBlockPool& pool = FwBlockPool::instance();
    onFreshThread([&] {
        const std::uint32_t bytesBefore = OSSI::getAllocatedBytes();
        const std::uint64_t heapBlocksBefore = OSSI::getAllocationCount();

        void* block = pool.allocate(40);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(allZero(block, 40));
        EXPECT_EQ(OSSI::getAllocatedBytes() - bytesBefore, 40u);
        std::memset(block, 0xAB, 40);
        pool.release(block, 40);
        EXPECT_EQ(OSSI::getAllocatedBytes(), bytesBefore);

        void* again = pool.allocate(40);
        EXPECT_EQ(again, block) << "the thread's own cache gives the block back";
        EXPECT_TRUE(allZero(again, 40)) << "a reused block starts zeroed, as one from operator new";
        pool.release(again, 40);

        EXPECT_EQ(OSSI::getAllocatedBytes(), bytesBefore);
        EXPECT_EQ(OSSI::getAllocationCount(), heapBlocksBefore) << "no block of operator new";
    });
}

TEST(FwBlockPool, AnEmptyPoolTakesNewBlocksAndAFullDepotGivesTheSurplusBack)
{
    // A size no other object of this test program uses, so that the depot's class is ours.
    constexpr std::size_t kSize = 232;
    constexpr std::uint32_t kBlocks = FwBlockPool::kThreadCacheSize + FwBlockPool::kDepotSize + 100;
    FwBlockPool& pool = FwBlockPool::instance();
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    const FwBlockPool::Statistics before = pool.getStatistics(kSize);
    const std::uint32_t bytesBefore = OSSI::getAllocatedBytes();

    onFreshThread([&] {
        for (std::uint32_t i = 0; i < kBlocks; ++i) {
            blocks.push_back(pool.allocate(kSize));
            ASSERT_NE(blocks.back(), nullptr);
        }
    });
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), kBlocks) << "every block its own";
    const FwBlockPool::Statistics taken = pool.getStatistics(kSize);
    EXPECT_EQ(taken.created - before.created, kBlocks - before.inDepot) << "what the depot lacked came from the heap";
    EXPECT_EQ(taken.inDepot, 0u);
    EXPECT_EQ(OSSI::getAllocatedBytes() - bytesBefore, kBlocks * kSize);

    onFreshThread([&] {
        for (void* block : blocks) {
            pool.release(block, kSize);
        }
    });
    const FwBlockPool::Statistics released = pool.getStatistics(kSize);
    EXPECT_EQ(released.inDepot, FwBlockPool::kDepotSize) << "the ended thread's cache went to the depot";
    EXPECT_EQ(released.destroyed - taken.destroyed, kBlocks - FwBlockPool::kDepotSize)
        << "the surplus went back to the heap";
    EXPECT_EQ(OSSI::getAllocatedBytes(), bytesBefore);

    onFreshThread([&] {
        void* block = pool.allocate(kSize);
        EXPECT_EQ(pool.getStatistics(kSize).created, released.created) << "taken from the depot";
        pool.release(block, kSize);
    });
}

namespace {

// A sender thread takes blocks and fills them; a receiver thread checks and gives them back, with
// at most inFlight blocks on the way. Answers the bytes that arrived changed.
int passBlocksBetweenThreads(std::size_t size, int blocks, std::size_t inFlightBound)
{
    FwBlockPool& pool = FwBlockPool::instance();
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<unsigned char*> inFlight;
    bool done = false;
    int mismatches = 0;

    std::thread receiver([&] {
        for (;;) {
            unsigned char* block = nullptr;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !inFlight.empty() || done; });
                if (inFlight.empty()) {
                    return;
                }
                block = inFlight.front();
                inFlight.pop_front();
                changed.notify_all();
            }
            for (std::size_t i = 0; i < size; ++i) {
                mismatches += block[i] != static_cast<unsigned char>(block[0] + i) ? 1 : 0;
            }
            pool.release(block, size);
        }
    });
    std::thread sender([&] {
        for (int n = 0; n < blocks; ++n) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            for (std::size_t i = 0; i < size; ++i) {
                block[i] = static_cast<unsigned char>(n + i);
            }
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return inFlight.size() < inFlightBound; });
            inFlight.push_back(block);
            changed.notify_all();
        }
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    });
    sender.join();
    receiver.join();
    return mismatches;
}

} // namespace

// Blocks taken on one thread and given back on another, as events sent across threads are: the
// receiving thread's cache passes them on through the depot, so that the sender takes them again
// instead of new ones. ThreadSanitizer watches the block contents change hands.
TEST(FwBlockPool, BlocksReleasedOnAnotherThreadComeBackThroughTheDepot)
{
    constexpr std::size_t kSize = 72;
    constexpr std::size_t kInFlight = 64;
    FwBlockPool& pool = FwBlockPool::instance();
    const FwBlockPool::Statistics before = pool.getStatistics(kSize);
    const std::uint32_t bytesBefore = OSSI::getAllocatedBytes();

    EXPECT_EQ(passBlocksBetweenThreads(kSize, 20000, kInFlight), 0);

    EXPECT_EQ(OSSI::getAllocatedBytes(), bytesBefore);
    // A new block is made only while the sender's cache and the depot are empty, that is while
    // every other block is in flight, in the receiver's cache or in the receiver's hands.
    const FwBlockPool::Statistics after = pool.getStatistics(kSize);
    EXPECT_LE(after.created - before.created, kInFlight + FwBlockPool::kThreadCacheSize + 2);
    EXPECT_EQ(after.destroyed, before.destroyed);
}

TEST(FwMemoryManager, SmallBlocksComeFromThePoolLargerOnesFromTheCountingAllocator)
{
    FwMemoryManager* manager = FwMemoryManager::getMemoryManager();
    struct Case {
        std::size_t size;
        std::uint64_t heapBlocks;
        std::uint64_t poolBlocks;
    };
    const Case cases[] = {{24, 0, 1}, {256, 0, 1}, {257, 1, 0}, {5000, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Once first, so that a pool block exists for the measured round.
        manager->deallocate(manager->allocate(c.size), c.size);
        const std::uint32_t bytesBefore = OSSI::getAllocatedBytes();
        const std::uint64_t heapBlocksBefore = OSSI::getAllocationCount();
        const std::uint64_t poolBlocksBefore = FwBlockPool::getBlocksHandedToThisThread();
        void* block = manager->allocate(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(allZero(block, c.size));
        EXPECT_EQ(OSSI::getAllocatedBytes() - bytesBefore, c.size);
        EXPECT_EQ(OSSI::getAllocationCount() - heapBlocksBefore, c.heapBlocks);
        EXPECT_EQ(FwBlockPool::getBlocksHandedToThisThread() - poolBlocksBefore, c.poolBlocks);
        manager->deallocate(block, c.size);
        EXPECT_EQ(OSSI::getAllocatedBytes(), bytesBefore);
    }
}

#if defined(KVD_ADDRESS_SANITIZER)
TEST(FwBlockPoolDeathTest, AddressSanitizerGuardsReleasedBlocksAndTheBytesPastTheSize)
{
    EXPECT_DEATH(
        {
            auto* volatile block = static_cast<char*>(FwBlockPool::instance().allocate(40));
            FwBlockPool::instance().release(block, 40);
            block[0] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            // 40 bytes get a block of 48; the 8 past the size stay off limits.
            auto* volatile block = static_cast<char*>(FwBlockPool::instance().allocate(40));
            block[44] = 1;
        },
        "use-after-poison");
}
#endif
