#include "framework/statecharts/tests/FwTestSupport.h"

#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using fwtest::Record;
using fwtest::TestLeaf;
using fwtest::TestReactive;
using kvdtest::waitUntil;

namespace {

// A reactive with one state that records every event id it gets.
class Recorder : public TestReactive {
public:
    explicit Recorder(FwThread* thread) : TestReactive(thread)
    {
        TestLeaf* leaf = addLeaf();
        leaf->handler = [this](std::int32_t id) {
            record.add(id);
            threadIds.add(static_cast<int>(platform::currentThreadId()));
            return onEvent ? onEvent(id) : 1;
        };
        setInitial(leaf);
        startBehavior();
    }
    Record record;
    Record threadIds;
    std::function<std::int32_t(std::int32_t)> onEvent;
};

class CountedEvent : public FwEvent {
public:
    explicit CountedEvent(std::int32_t id) : FwEvent(id) { ++alive; }
    ~CountedEvent() override { --alive; }
    static inline std::atomic<int> alive{0};
};

// Ends a framework thread that runs without the rest of the framework, and waits for it.
void endThread(FwThread* thread)
{
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
    thread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
    EXPECT_TRUE(platform::waitForThread(handle, 10000));
    platform::closeThreadHandle(handle);
}

// Returns once the thread has finished every dispatch that it began before: a reactive of its own
// lets the test go from its handler and ends, and the thread's loop deletes it. A test waits for
// this before it destroys an object of the thread on its own thread; else the thread may still be
// inside the dispatch of the event that the test waited for.
bool drain(FwThread* thread)
{
    class Drain : public FwReactive {
    public:
        explicit Drain(FwThread* thread) : FwReactive(thread) {}
        std::int32_t handleEvent(FwEvent*) override
        {
            setReachedTerminate();
            done.set_value();
            return kConsumed;
        }
        std::promise<void> done;
    };
    auto* last = new Drain(thread);
    std::future<void> done = last->done.get_future();
    last->send(new FwEvent(1));
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

class FrameworkRunning : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
    }
    void TearDown() override { FWK::end(); }
};

TEST(FwThread, EventsQueuedBeforeStartAreDispatchedFirstInOrder)
{
    auto* thread = new FwThread;
    {
        Recorder recorder(thread);
        // Every dispatch notes whether start had been called by then, so a dispatch before the
        // start shows whenever it would have happened.
        std::atomic<bool> startCalled{false};
        std::atomic<int> dispatchedBeforeStart{0};
        recorder.onEvent = [&](std::int32_t) {
            if (!startCalled.load()) {
                ++dispatchedBeforeStart;
            }
            return 1;
        };
        recorder.send(new FwEvent(1));
        recorder.send(new FwEvent(2));
        startCalled.store(true);
        thread->start();
        recorder.send(new FwEvent(3));
        ASSERT_TRUE(waitUntil([&] { return recorder.record.size() == 3; }));
        EXPECT_EQ(dispatchedBeforeStart.load(), 0) << "a thread runs only once started";
        EXPECT_EQ(recorder.record.values(), (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(drain(thread));
    }
    endThread(thread);
}

// A thread's sends to its own objects take a faster way into its queue than sends from other
// threads; the order in which events were made must hold across both. Each sender waits until its
// event was handled (the handler has sent an echo to itself by then) before it sends the next, and
// the handler waits until that next event is queued before it returns, so that the echo and the
// sender's next event are in the queue together, in that order, every round.
TEST(FwThread, SendsToItselfAndFromOtherThreadsComeOutInTheOrderTheyWereMade)
{
    constexpr int kSenders = 3;
    constexpr int kRounds = 60;
    // A sender's event of a round has an odd id, its echo the next even one.
    auto eventId = [](int sender, int round) { return (sender + 1) * 1000 + 2 * round + 1; };
    auto* thread = new FwThread;
    {
        Recorder recorder(thread);
        std::atomic<int> handled[kSenders] = {};
        std::atomic<int> sent[kSenders] = {};
        recorder.onEvent = [&](std::int32_t id) {
            if (id % 2 == 0) {
                return 1;
            }
            const int sender = id / 1000 - 1;
            const int round = (id % 1000) / 2;
            recorder.send(new FwEvent(id + 1));
            handled[sender].store(round + 1);
            if (round + 1 < kRounds) {
                EXPECT_TRUE(waitUntil([&] { return sent[sender].load() > round + 1; }));
            }
            return 1;
        };
        thread->start();
        std::vector<std::thread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&, sender] {
                for (int round = 0; round < kRounds; ++round) {
                    recorder.send(new FwEvent(eventId(sender, round)));
                    sent[sender].store(round + 1);
                    ASSERT_TRUE(waitUntil([&] { return handled[sender].load() > round; }));
                }
            });
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
        ASSERT_TRUE(waitUntil([&] { return recorder.record.size() == 2u * kSenders * kRounds; }));
        ASSERT_TRUE(drain(thread));
        std::vector<std::vector<int>> bySender(kSenders);
        for (int id : recorder.record.values()) {
            bySender[id / 1000 - 1].push_back(id);
        }
        for (int sender = 0; sender < kSenders; ++sender) {
            std::vector<int> expected;
            for (int round = 0; round < kRounds; ++round) {
                expected.push_back(eventId(sender, round));
                expected.push_back(eventId(sender, round) + 1);
            }
            EXPECT_EQ(bySender[sender], expected) << "sender " << sender;
        }
    }
    endThread(thread);
}

TEST(FwThread, EventForADestroyedReactiveIsFreedWithoutDispatch)
{
    auto* thread = new FwThread;
    {
        auto* doomed = new Recorder(thread);
        Recorder witness(thread);
        doomed->send(new CountedEvent(5));
        EXPECT_EQ(CountedEvent::alive.load(), 1);
        delete doomed;
        thread->start();
        witness.send(new FwEvent(9));
        ASSERT_TRUE(waitUntil([&] { return witness.record.size() == 1; }));
        EXPECT_EQ(CountedEvent::alive.load(), 0);
        ASSERT_TRUE(drain(thread));
    }
    endThread(thread);
}

TEST(FwThread, EventQueuedAgainBeforeItsDispatchIsDispatchedEachTime)
{
    // A receiver that keeps one event and queues it for every notice, as a command callback
    // does with its outcome events: two notices back to back put the same event in the queue
    // twice.
    struct Reusing : Recorder {
        explicit Reusing(FwThread* thread) : Recorder(thread) { reused.setDeleteAfterConsume(false); }
        // The event dies before the base's destructor would cancel it: cancel it here.
        ~Reusing() override { getThread()->cancelEvents(this); }
        FwEvent reused{7};
    };
    auto* thread = new FwThread;
    {
        Reusing receiver(thread);
        EXPECT_TRUE(receiver.send(&receiver.reused));
        EXPECT_TRUE(receiver.send(new FwEvent(8)));
        EXPECT_TRUE(receiver.send(&receiver.reused));
        EXPECT_TRUE(receiver.send(&receiver.reused));
        thread->start();
        ASSERT_TRUE(waitUntil([&] { return receiver.record.size() == 4; }));
        EXPECT_TRUE(receiver.send(&receiver.reused));
        ASSERT_TRUE(waitUntil([&] { return receiver.record.size() == 5; }));
        EXPECT_EQ(receiver.record.values(), (std::vector<int>{7, 8, 7, 7, 7}));
        ASSERT_TRUE(drain(thread));
    }
    endThread(thread);

    // Deleted with its event queued twice: both entries leave the queue with the receiver.
    auto* held = new FwThread;
    {
        auto* doomed = new Reusing(held);
        Recorder witness(held);
        doomed->send(&doomed->reused);
        witness.send(new FwEvent(9));
        doomed->send(&doomed->reused);
        delete doomed;
        held->start();
        witness.send(new FwEvent(10));
        ASSERT_TRUE(waitUntil([&] { return witness.record.size() == 2; }));
        EXPECT_EQ(witness.record.values(), (std::vector<int>{9, 10}));
        ASSERT_TRUE(drain(held));
    }
    endThread(held);
}

TEST(FwThread, ObjectTerminatingOnASharedThreadIsDeletedAndTheThreadGoesOn)
{
    auto* thread = new FwThread;
    std::atomic<bool> deleted{false};
    struct Terminating : Recorder {
        using Recorder::Recorder;
        std::atomic<bool>* deletedFlag = nullptr;
        ~Terminating() override { *deletedFlag = true; }
    };
    auto* terminating = new Terminating(thread);
    terminating->deletedFlag = &deleted;
    terminating->onEvent = [terminating](std::int32_t) {
        terminating->setReachedTerminate();
        return 1;
    };
    {
        Recorder survivor(thread);
        thread->start();
        terminating->send(new FwEvent(1));
        ASSERT_TRUE(waitUntil([&] { return deleted.load(); }));
        survivor.send(new FwEvent(2));
        ASSERT_TRUE(waitUntil([&] { return survivor.record.size() == 1; }));
        ASSERT_TRUE(drain(thread));
    }
    endThread(thread);
}

// A guarded thread (the handle closer's) holds its guard while it dispatches. Once its loop has
// ended it is cleaned up on its own thread, and later deleted from another thread that took and
// gave back the guard, as the closer's owner does: neither holds the guard when it cleans up, so
// neither may unlock it (undefined for a mutex the caller does not hold; ThreadSanitizer reports
// it).
TEST(FwThread, CleanupOfAGuardedThreadUnlocksOnlyAGuardThatItsCallerHolds)
{
    class GuardedThread : public FwThread {
    public:
        GuardedThread() { setGuarded(true); }
        void destroyThread() override { cleanupThread(); }
    };
    auto* thread = new GuardedThread;
    thread->start();
    endThread(thread);
    thread->lockGuard();
    thread->lockGuard();
    thread->unlockGuard();
    thread->unlockGuard();
    thread->unlockGuard(); // not held any more: ignored
    delete thread;
}

TEST(FwThread, ThreadsAreFoundByTheirOsThreadId)
{
    auto* thread = new FwThread;
    std::uint32_t osId = 0;
    {
        Recorder recorder(thread);
        thread->start();
        recorder.send(new FwEvent(1));
        ASSERT_TRUE(waitUntil([&] { return recorder.threadIds.size() == 1; }));
        osId = static_cast<std::uint32_t>(recorder.threadIds.values()[0]);
        ASSERT_TRUE(drain(thread));
    }
    EXPECT_EQ(osId, thread->getOsThreadId());
    EXPECT_EQ(FwThread::findByOsThreadId(osId), thread);
    endThread(thread);
    EXPECT_EQ(FwThread::findByOsThreadId(osId), nullptr) << "an ended thread leaves the list";
}

TEST_F(FrameworkRunning, ForkedMainThreadRunsObjectsWithoutAThreadOfTheirOwn)
{
    Recorder onMain(nullptr);
    EXPECT_EQ(onMain.getThread(), FwDefaultThread::instance(false));
    onMain.send(new FwEvent(4));
    ASSERT_TRUE(waitUntil([&] { return onMain.threadIds.size() == 1; }));
    EXPECT_NE(static_cast<std::uint32_t>(onMain.threadIds.values()[0]), platform::currentThreadId());
    ASSERT_TRUE(drain(onMain.getThread()));
}

TEST(FWK, AFrameworkStartedAgainInTheSameProcessRunsItsMainThreadAgain)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        EXPECT_FALSE(FwThread::isFrameworkEnding()) << "objects deleted now must cancel their events";
        FWK::start(true);
        {
            Recorder onMain(nullptr);
            ASSERT_NE(onMain.getThread(), nullptr);
            EXPECT_FALSE(onMain.getThread()->isCleanedUp());
            onMain.send(new FwEvent(4));
            ASSERT_TRUE(waitUntil([&] { return onMain.record.size() == 1; }));
            ASSERT_TRUE(drain(onMain.getThread()));
        }
        FWK::end();
    }
}

TEST(FWK, StartWithoutForkRunsTheMainLoopUntilTheEnd)
{
    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
    Recorder onMain(nullptr);
    onMain.send(new FwEvent(4));
    std::thread ender([&] {
        EXPECT_TRUE(waitUntil([&] { return onMain.record.size() == 1; }));
        FWK::end();
    });
    FWK::start(false); // returns once the main thread has ended
    ender.join();
    EXPECT_EQ(static_cast<std::uint32_t>(onMain.threadIds.values()[0]), platform::currentThreadId());
}

TEST(FWK, EndGivesUpOnAThreadStuckInADispatchAfterAboutASecond)
{
    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
    FWK::start(true);
    auto* thread = new FwThread;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> stuck{false};
    auto* recorder = new Recorder(thread);
    recorder->onEvent = [&](std::int32_t) {
        stuck = true;
        released.wait();
        return 1;
    };
    thread->start();
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
    recorder->send(new FwEvent(1));
    ASSERT_TRUE(waitUntil([&] { return stuck.load(); }));

    auto begin = std::chrono::steady_clock::now();
    FWK::end();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    EXPECT_GE(elapsed.count(), 900);
    EXPECT_LT(elapsed.count(), 2500);

    // Once let go, the abandoned thread leaves without touching its deleted thread object.
    release.set_value();
    EXPECT_TRUE(platform::waitForThread(handle, 10000));
    platform::closeThreadHandle(handle);
    delete recorder;
}

} // namespace
