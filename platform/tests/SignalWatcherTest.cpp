#include "platform/SignalWatcher.h"

#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

TEST(SignalWatcher, CallsTheHandlerOnItsOwnThreadForEachSignal)
{
    std::atomic<int> count{0};
    std::atomic<int> lastSignal{0};
    std::thread::id handlerThread;
    platform::SignalWatcher watcher([&](int signalNumber) {
        handlerThread = std::this_thread::get_id();
        lastSignal = signalNumber;
        ++count;
    });
    ASSERT_TRUE(watcher.isActive());

    std::raise(SIGTERM);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return count.load() == 1; }));
    EXPECT_EQ(lastSignal.load(), SIGTERM);
    EXPECT_NE(handlerThread, std::this_thread::get_id());

    std::raise(SIGINT);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return count.load() == 2; }));
    EXPECT_EQ(lastSignal.load(), SIGINT);
}

TEST(SignalWatcher, OnlyOneWatcherAtATimeAndHandlersComeBackAfterIt)
{
    struct sigaction before = {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        platform::SignalWatcher first([](int) {});
        platform::SignalWatcher second([](int) {});
        EXPECT_TRUE(first.isActive());
        EXPECT_FALSE(second.isActive());
    }
    struct sigaction after = {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    std::atomic<int> count{0};
    platform::SignalWatcher next([&](int) { ++count; });
    ASSERT_TRUE(next.isActive()) << "a new watcher may follow the ended one";
    std::raise(SIGINT);
    EXPECT_TRUE(kvdtest::waitUntil([&] { return count.load() == 1; }));
}

} // namespace
