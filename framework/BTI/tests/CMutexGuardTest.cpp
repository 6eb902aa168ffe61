#include "framework/BTI/CMutexGuard.h"

#include "framework/BTI/CMutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <vector>

using BTI::CMutex;
using BTI::CMutexGuard;

namespace {

// A table that several threads change under one guard, in the way the message channels and
// parameter sets keep their own tables.
class CSharedTable {
public:
    // A read, a pause and a write: without the lock, updates of other threads get lost.
    void increment(int key)
    {
        CMutexGuard guard(m_mutex);
        m_maxInside = std::max(m_maxInside, ++m_inside);
        int value = m_counts[key];
        std::this_thread::yield();
        m_counts[key] = value + 1;
        --m_inside;
    }

    // Takes the lock again while holding it: the mutex is re-entrant.
    void incrementTwice(int key)
    {
        CMutexGuard guard(m_mutex);
        increment(key);
        increment(key);
    }

    std::map<int, int> counts()
    {
        CMutexGuard guard(m_mutex);
        return m_counts;
    }
    int maxInside() const { return m_maxInside; }

private:
    CMutex m_mutex;
    std::map<int, int> m_counts;
    int m_inside = 0;
    int m_maxInside = 0;
};

} // namespace

TEST(CMutexGuard, SerialisesThreadsThatChangeASharedTable)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    constexpr int kKeys = 5;
    CSharedTable table;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Start together so that the threads really contend for the lock.
            ++ready;
            while (ready.load() < kThreads) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kRounds; ++i) {
                if ((i + t) % 4 == 0) {
                    table.incrementTwice((i + t) % kKeys);
                } else {
                    table.increment((i + t) % kKeys);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    std::map<int, int> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kRounds; ++i) {
            expected[(i + t) % kKeys] += (i + t) % 4 == 0 ? 2 : 1;
        }
    }
    EXPECT_EQ(table.counts(), expected) << "no update was lost";
    EXPECT_EQ(table.maxInside(), 1) << "one thread at a time was inside";
}

TEST(CMutexGuard, ReleasesTheLockWhenTheScopeEnds)
{
    CMutex mutex;
    std::atomic<bool> taken{false};
    {
        CMutexGuard guard(mutex);
    }
    // Another thread gets the lock: the guard's scope ended. join() waits without a time bound,
    // and a lock left held would hang the test until CTest's time limit reports it.
    std::thread other([&] {
        CMutexGuard guard(mutex);
        taken = true;
    });
    other.join();
    EXPECT_TRUE(taken.load());
}
