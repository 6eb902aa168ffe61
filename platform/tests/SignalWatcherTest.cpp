#include "platform/SignalWatcher.h"

#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#include <thread>

namespace {

// As the host sends them: to the process, not to one of its threads.
void sendToProcess(int signalNumber)
{
    ::kill(::getpid(), signalNumber);
}

bool blockedHere(int signalNumber)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signalNumber) == 1;
}

TEST(SignalWatcher, CallsTheHandlerOnItsOwnThreadForEachSignal)
{
    std::atomic<int> count{0};
    std::atomic<int> lastSignal{0};
    std::atomic<std::thread::id> handlerThread;
    platform::SignalWatcher watcher([&](int signalNumber) {
        handlerThread = std::this_thread::get_id();
        lastSignal = signalNumber;
        ++count;
    });
    ASSERT_TRUE(watcher.isActive());

    sendToProcess(SIGTERM);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return count.load() == 1; }));
    EXPECT_EQ(lastSignal.load(), SIGTERM);
    EXPECT_NE(handlerThread.load(), std::this_thread::get_id());

    sendToProcess(SIGINT);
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
    sendToProcess(SIGINT);
    EXPECT_TRUE(kvdtest::waitUntil([&] { return count.load() == 1; }));
}

// A thread that sits in a call a sanitizer's runtime does not count as blocking would hold a
// signal the kernel gave it back until the call returns: the threads the program starts while the
// watcher lives block both signals, so that the kernel gives them to the watcher's thread. The
// creating thread's mask comes back with the watcher's end.
TEST(SignalWatcher, ThreadsStartedWhileItLivesLeaveTheSignalsToItsThread)
{
    ASSERT_FALSE(blockedHere(SIGTERM));
    std::atomic<int> count{0};
    {
        platform::SignalWatcher watcher([&](int) { ++count; });
        ASSERT_TRUE(watcher.isActive());
        bool workerBlocksTerm = false;
        bool workerBlocksInt = false;
        std::thread worker([&] {
            workerBlocksTerm = blockedHere(SIGTERM);
            workerBlocksInt = blockedHere(SIGINT);
        });
        worker.join();
        EXPECT_TRUE(workerBlocksTerm);
        EXPECT_TRUE(workerBlocksInt);
        sendToProcess(SIGTERM);
        EXPECT_TRUE(kvdtest::waitUntil([&] { return count.load() == 1; }));
    }
    EXPECT_FALSE(blockedHere(SIGTERM));
    EXPECT_FALSE(blockedHere(SIGINT));
}

} // namespace
