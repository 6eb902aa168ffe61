#include "platform/PlatformSync.h"
#include "platform/PlatformThread.h"
#include "platform/PlatformTime.h"
#include "platform/Sanitizers.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Counts the runs of a thread in the counter it is given: each test owns its counter, so that
// tests sharing a process do not see each other's runs.
std::uint32_t countRun(void* runs)
{
    ++*static_cast<std::atomic<int>*>(runs);
    return 7;
}

} // namespace

TEST(PlatformThread, SuspendedThreadRunsOnlyAfterResumeAndReportsItsExitCode)
{
    std::atomic<int> runs{0};
    std::uint32_t id = 0;
    platform::ThreadHandle handle = platform::createThread(&countRun, &runs, 0, true, &id);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(platform::getThreadId(handle), id);
    EXPECT_FALSE(platform::waitForThread(handle, 20));
    EXPECT_EQ(runs.load(), 0);
    std::uint32_t code = 0;
    EXPECT_FALSE(platform::getThreadExitCode(handle, &code));

    platform::resumeThread(handle);
    ASSERT_TRUE(platform::waitForThread(handle, 10000));
    EXPECT_EQ(runs.load(), 1);
    ASSERT_TRUE(platform::getThreadExitCode(handle, &code));
    EXPECT_EQ(code, 7u);
    platform::closeThreadHandle(handle);
}

TEST(PlatformThread, TerminatingAThreadAtItsStartGateEndsItWithoutRunningIt)
{
    std::atomic<int> runs{0};
    platform::ThreadHandle handle = platform::createThread(&countRun, &runs, 0, true, nullptr);
    platform::terminateThread(handle);
    ASSERT_TRUE(platform::waitForThread(handle, 10000));
    EXPECT_EQ(runs.load(), 0);
    platform::closeThreadHandle(handle);
}

TEST(PlatformThread, SmallStacksAreRaisedToTheMinimum)
{
    // A thread with a tiny requested stack still runs a deep enough call chain.
    auto deep = [](void*) -> std::uint32_t {
        volatile char buffer[256 * 1024];
        buffer[0] = 1;
        buffer[sizeof buffer - 1] = 2;
        return buffer[0] + buffer[sizeof buffer - 1];
    };
    platform::ThreadHandle handle = platform::createThread(deep, nullptr, 4096, false, nullptr);
    ASSERT_TRUE(platform::waitForThread(handle, 10000));
    std::uint32_t code = 0;
    ASSERT_TRUE(platform::getThreadExitCode(handle, &code));
    EXPECT_EQ(code, 3u);
    platform::closeThreadHandle(handle);
}

TEST(PlatformThread, ThreadIdsAreStablePerThreadAndDistinct)
{
    std::uint32_t mine = platform::currentThreadId();
    EXPECT_EQ(platform::currentThreadId(), mine);
    std::uint32_t other = 0;
    std::thread([&] { other = platform::currentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);

    platform::ThreadHandle self = platform::openCurrentThread();
    EXPECT_EQ(platform::getThreadId(self), mine);
    EXPECT_FALSE(platform::threadMustEnd());
    platform::closeThreadHandle(self);
}

TEST(PlatformThread, PriorityIsKeptAsGiven)
{
    std::atomic<int> runs{0};
    platform::ThreadHandle handle = platform::createThread(&countRun, &runs, 0, true, nullptr);
    platform::setThreadPriority(handle, platform::kPriorityLowest);
    EXPECT_EQ(platform::getThreadPriority(handle), platform::kPriorityLowest);
    platform::resumeThread(handle);
    EXPECT_TRUE(platform::waitForThread(handle, 10000));
    platform::closeThreadHandle(handle);
}

// The size of the usable range of the address space that holds the address, 0 when none does.
std::size_t usableRangeHolding(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::string permissions;
        fields >> std::hex >> start >> dash >> end >> permissions;
        if (start <= at && at < end) {
            return permissions.rfind("rw", 0) == 0 ? end - start : 0;
        }
    }
    return 0;
}

TEST(PlatformThread, PreparedHeapIsUsableAheadAndKeepsNoBlock)
{
    constexpr std::size_t kBytes = 4u * 1024u * 1024u;
    std::size_t usable = 0;
    std::size_t heldBefore = 0;
    std::size_t heldAfter = 0;
    // A thread of its own, so that the heap is a thread's heap.
    std::thread([&] {
        heldBefore = mallinfo2().uordblks;
        platform::prepareThreadHeap(kBytes);
        heldAfter = mallinfo2().uordblks;
        void* block = std::malloc(64);
        usable = usableRangeHolding(block);
        std::free(block);
    }).join();
    EXPECT_LT(heldAfter, heldBefore + 64u * 1024u);
#if !defined(KVD_ADDRESS_SANITIZER) && !defined(KVD_THREAD_SANITIZER)
    // A sanitizer's allocator has heaps of its own, which the preparation leaves as they are.
    EXPECT_GE(usable, kBytes);
#endif
}

TEST(PlatformSync, AutoResetFlagWakesOneWaiterPerSignal)
{
    platform::EventFlag flag;
    std::atomic<int> woken{0};
    std::thread a([&] {
        if (flag.wait(10000) == platform::kWaitSignalled) ++woken;
    });
    std::thread b([&] {
        if (flag.wait(10000) == platform::kWaitSignalled) ++woken;
    });
    flag.signal();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return woken.load() > 0; }));
    EXPECT_EQ(woken.load(), 1) << "one signal wakes one waiter";
    flag.signal();
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
    EXPECT_EQ(flag.wait(0), platform::kWaitTimeout);
}

// A waiter may destroy a flag or a semaphore as soon as its wait has returned, as a framework
// thread that ends deletes its queue's flag: the signal must be done with the object by then.
// A signal that woke the waiter after releasing the object's lock would still touch it after
// its release (ThreadSanitizer reports that in any round; the rounds give the unlucky timing a
// chance under the other sanitizers).
TEST(PlatformSync, WaiterMayDestroyTheObjectAsSoonAsItsWaitReturns)
{
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        auto flag = std::make_unique<platform::EventFlag>();
        auto semaphore = std::make_unique<platform::Semaphore>(0, 1);
        platform::EventFlag* signalled = flag.get();
        platform::Semaphore* released = semaphore.get();
        std::thread waiter([flag = std::move(flag), semaphore = std::move(semaphore)]() mutable {
            EXPECT_EQ(flag->wait(10000), platform::kWaitSignalled);
            flag.reset();
            EXPECT_TRUE(semaphore->wait(10000));
            semaphore.reset();
        });
        signalled->signal();
        EXPECT_TRUE(released->release());
        waiter.join();
    }
}

// The framework keeps its synchronisation objects in pool blocks, reused without being freed. A
// long-lived mutex is taken around the mutex of each object in turn in one block, and in between
// around nothing but inside a mutex made in the same block: no two of those ever lived together,
// so there is no lock-order cycle (ThreadSanitizer reported one when an object's mutex was
// forgotten without being destroyed; elsewhere the test only runs).
TEST(PlatformSync, AnObjectMadeWhereAnotherOneWasTakesNoLockOrderFromIt)
{
    alignas(std::max_align_t) unsigned char
        block[std::max({sizeof(platform::RecursiveMutex), sizeof(platform::Semaphore), sizeof(platform::EventFlag)})];
    platform::RecursiveMutex longLived;
    // A recursive mutex in the block, taken before the long-lived one.
    auto lockBefore = [&] {
        auto* mutex = new (block) platform::RecursiveMutex;
        mutex->lock();
        longLived.lock();
        longLived.unlock();
        mutex->unlock();
        mutex->~RecursiveMutex();
    };

    auto* semaphore = new (block) platform::Semaphore(0, 1);
    longLived.lock();
    EXPECT_TRUE(semaphore->release());
    longLived.unlock();
    semaphore->~Semaphore();
    lockBefore();

    auto* flag = new (block) platform::EventFlag;
    longLived.lock();
    flag->signal();
    longLived.unlock();
    flag->~EventFlag();
    lockBefore();

    auto* mutex = new (block) platform::RecursiveMutex;
    longLived.lock();
    mutex->lock();
    mutex->unlock();
    longLived.unlock();
    mutex->~RecursiveMutex();
    lockBefore();
}

TEST(PlatformTime, CounterCountsMicrosecondsMonotonically)
{
    std::uint64_t first = platform::performanceCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::uint64_t second = platform::performanceCounter();
    EXPECT_GE(second - first, 2000u);
    EXPECT_EQ(platform::kPerformanceFrequency, 1000000u);
}
