/*
 * Checks that waitUntil polls its condition, keeps waiting until its bound has passed, and looks
 * at least once even when the bound is zero.
 */
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(WaitUntil, ReturnsOnceAnotherThreadMakesTheConditionTrue)
{
    std::atomic<int> looks{0};
    std::atomic<bool> done{false};
    // Comes true only after the waiter has looked a few times, so the wait has to poll.
    std::thread worker([&] {
        while (looks.load() < 3) {
            std::this_thread::yield();
        }
        done = true;
    });
    // EXPECT, not ASSERT: a fatal failure would return before the join, and destroying a joinable
    // thread terminates the process.
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        ++looks;
        return done.load();
    }));
    worker.join();
}

TEST(WaitUntil, GivesUpOnlyAfterTheBound)
{
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    // calls counts up from 0, so the condition stays false and only the bound ends the wait.
    EXPECT_FALSE(kvdtest::waitUntil([&] { return ++calls < 0; }, 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    EXPECT_GE(calls, 2) << "the condition is looked at again once the bound has run out";
}

TEST(WaitUntil, AConditionThatHoldsNeedsNoTime)
{
    EXPECT_TRUE(kvdtest::waitUntil([] { return true; }, 0ms));
}

} // namespace
