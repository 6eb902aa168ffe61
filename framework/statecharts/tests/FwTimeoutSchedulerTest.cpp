/*
 * Drives the timeout scheduler with ticks made by hand and checks which timeouts arrive, in what
 * order, and what the clock and the pending, delivered and free counts show. A timeout is
 * scheduled through a thread object, falls due on a tick, is queued for the recorder's thread and
 * ends up as an id in the recorder's list. Ticks come from the test while handling runs on another
 * thread, so checks that something fired wait with a bound, and most checks that nothing more
 * fired drain the queue first. The fixtures differ only in the real-time flag given to the
 * framework.
 */
#include "framework/statecharts/tests/FwTestSupport.h"

#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "framework/statecharts/FwTimeoutScheduler.h"
#include "framework/testsupport/OutputCapture.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

using fwtest::Record;
using fwtest::TestLeaf;
using fwtest::TestReactive;
using kvdtest::waitUntil;

namespace {

// Records the id of every timeout it receives.
class TimeoutRecorder : public TestReactive {
public:
    explicit TimeoutRecorder(FwThread* thread) : TestReactive(thread)
    {
        TestLeaf* leaf = addLeaf();
        // The cast relies on the id test before it: only an event with the timeout id is read as a
        // timeout. Other ids are recorded before onOther runs, so a hook that blocks does not
        // delay their count.
        leaf->handler = [this](std::int32_t id) {
            if (id == FwEvent::kTimeoutEventId) {
                fired.add(static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId());
            } else {
                others.add(id);
                if (onOther) onOther(id);
            }
            return 1;
        };
        setInitial(leaf);
        startBehavior();
    }
    Record fired;
    Record others;
    std::function<void(std::int32_t)> onOther;
};

// The framework with a hand-driven tick of 10 ms and room for 100 pending timeouts; the test's
// objects run on a thread of their own, started by the test when it wants.
class Timeouts : public ::testing::Test {
protected:
    // The tick factory is installed before init, so that the framework's ticks come from the test.
    // The scheduler is looked up only after start, and the recorder needs the thread object but
    // not a running thread.
    void startFramework(bool realTime)
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, realTime));
        FWK::start(true);
        scheduler = FwTimeoutScheduler::existingInstance();
        ASSERT_NE(scheduler, nullptr);
        thread = new FwThread;
        recorder = new TimeoutRecorder(thread);
    }
    void SetUp() override { startFramework(true); }
    void TearDown() override
    {
        // A test may leave the thread unstarted to keep delivered timeouts in its queue; it is
        // started here before the framework ends. The recorder is deleted last, since the thread
        // dispatches into it until then.
        if (!threadStarted) {
            thread->start();
        }
        FWK::end();
        delete recorder;
    }
    void start()
    {
        thread->start();
        threadStarted = true;
    }
    // Waits until the recorder's thread has handled everything queued before this call.
    void drain()
    {
        // The count is taken before the send. Taken after it, the marker event could already be
        // included, and the wait would then find no further growth.
        std::size_t before = recorder->others.size();
        recorder->send(new FwEvent(999));
        ASSERT_TRUE(waitUntil([&] { return recorder->others.size() > before; }));
    }

    FwManualTickTimerFactory ticks;
    FwTimeoutScheduler* scheduler = nullptr;
    FwThread* thread = nullptr;
    TimeoutRecorder* recorder = nullptr;
    // Set by start() so that TearDown does not start the thread a second time.
    bool threadStarted = false;
};

// Runs the framework without real time: a tick may move the clock straight to the next due time
// instead of by 10 ms.
class SimulatedTimeouts : public Timeouts {
protected:
    void SetUp() override { startFramework(false); }
};

TEST_F(Timeouts, EqualDueTimesFireInInsertionOrder)
{
    start();
    thread->scheduleTimeout(30, 1, recorder);
    thread->scheduleTimeout(30, 2, recorder);
    // Two ticks bring the clock to 20, short of the due time 30; the drain shows that nothing was
    // queued, and the third tick makes both due.
    ticks.tick(2);
    drain();
    EXPECT_EQ(recorder->fired.size(), 0u);
    ticks.tick();
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 2; }));
    EXPECT_EQ(recorder->fired.values(), (std::vector<int>{1, 2}));

    // Many due together, set between others and after one of them was cancelled, still fire in
    // the order in which they were set: a heap alone would mix them.
    const int sameTick[] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
    // The clock stands at 30, so ids 11 to 19 fall due at 90, ids 31 to 39 at 120 and id 9 at 60.
    // Three ticks at a time reach each of these in turn.
    for (int id : sameTick) {
        thread->scheduleTimeout(60, id, recorder);
        thread->scheduleTimeout(90, id + 20, recorder);
    }
    thread->scheduleTimeout(30, 9, recorder);
    // Only id 13 goes, which leaves eight of the nine due at 90; its partner 33 has an id of its
    // own and still fires. The expected totals are therefore 3, 11 and 20.
    thread->unscheduleTimeout(13, recorder);
    ticks.tick(3);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 3; }));
    ticks.tick(3);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 11; }));
    EXPECT_EQ(recorder->fired.values(), (std::vector<int>{1, 2, 9, 11, 12, 14, 15, 16, 17, 18, 19}));
    ticks.tick(3);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 20; }));
    const std::vector<int> all = recorder->fired.values();
    EXPECT_EQ(std::vector<int>(all.begin() + 11, all.end()), (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38, 39}));
}

TEST_F(Timeouts, EarlierDueTimeFiresFirstWhateverTheOrderOfScheduling)
{
    start();
    thread->scheduleTimeout(50, 5, recorder);
    thread->scheduleTimeout(20, 2, recorder);
    thread->scheduleTimeout(40, 4, recorder);
    ticks.tick(5);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 3; }));
    EXPECT_EQ(recorder->fired.values(), (std::vector<int>{2, 4, 5}));
}

TEST_F(Timeouts, TheHundredAndFirstPendingTimeoutOverflowsAndNeverFires)
{
    start();
    for (int id = 1; id <= 100; ++id) {
        thread->scheduleTimeout(10, id, recorder);
    }
    {
        // The block limits the capture to the one call expected to report, and standard error is
        // restored at its end.
        kvdtest::OutputCapture errors(kvdtest::OutputCapture::Stream::err);
        thread->scheduleTimeout(10, 101, recorder);
        EXPECT_EQ(errors.text(), "\n\nTimer heap overflow\n\n");
    }
    EXPECT_EQ(scheduler->getPendingCount(), 100u);
    ticks.tick(3);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 100; }));
    // All timeouts share one due time, so a wrongly accepted id 101 would be queued by now. The
    // drain lets it be handled before the list is searched.
    drain();
    std::vector<int> fired = recorder->fired.values();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 101), 0);
}

TEST_F(Timeouts, DelayZeroFiresOnTheNextTick)
{
    start();
    thread->scheduleTimeout(0, 3, recorder);
    // No tick has happened yet, so even a delay of zero leaves the timeout pending rather than
    // queued at once.
    drain();
    EXPECT_EQ(recorder->fired.size(), 0u);
    EXPECT_EQ(scheduler->getPendingCount(), 1u);
    ticks.tick();
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 1; }));
}

TEST_F(Timeouts, CancellingAllDropsAQueuedTimeoutWithoutDispatch)
{
    thread->scheduleTimeout(10, 1, recorder);
    thread->scheduleTimeout(500, 2, recorder);
    ticks.tick(); // timeout 1 is queued on the thread, which does not run yet
    EXPECT_EQ(scheduler->getDeliveredCount(), 1u);
    // The wildcard id matches both states: timeout 1, already queued on the thread, and timeout 2,
    // still waiting for its due time of 500.
    thread->unscheduleTimeout(FwEvent::kAnyEventId, recorder);
    EXPECT_EQ(scheduler->getDeliveredCount(), 0u);
    EXPECT_EQ(scheduler->getPendingCount(), 0u);
    start();
    // Moves the clock from 10 to 610, past 500, so a surviving timeout 2 would show up as well.
    ticks.tick(60);
    drain();
    EXPECT_EQ(recorder->fired.size(), 0u);
}

TEST_F(Timeouts, CancellingOneIdThatIsPendingAndDeliveredCancelsOnlyThePendingOne)
{
    thread->scheduleTimeout(10, 7, recorder);
    ticks.tick();
    // Scheduled at clock 10, this second timeout with id 7 is due at 110, while the first is
    // already delivered. The 20 ticks further down pass that time and prove it gone.
    thread->scheduleTimeout(100, 7, recorder);
    thread->unscheduleTimeout(7, recorder);
    EXPECT_EQ(scheduler->getPendingCount(), 0u);
    EXPECT_EQ(scheduler->getDeliveredCount(), 1u);
    start();
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 1; }));
    ticks.tick(20);
    drain();
    EXPECT_EQ(recorder->fired.size(), 1u);
}

TEST_F(Timeouts, CancellingTheTimeoutBeingDispatchedMarksItOnly)
{
    start();
    std::atomic<std::int32_t> cancelledId{0};
    thread->scheduleTimeout(10, 4, recorder);
    // Cancel from inside the handler: the current event is the delivered timeout.
    TestLeaf* leaf = recorder->addLeaf();
    // The captured locals are used on the recorder's thread. Zero in cancelledId means that the
    // handler has not run yet, so the wait below needs an event id other than zero.
    leaf->handler = [&](std::int32_t id) {
        if (id != FwEvent::kTimeoutEventId) return 0;
        thread->unscheduleTimeout(4, recorder);
        cancelledId = recorder->getCurrentEvent()->getId();
        return 1;
    };
    recorder->transition(static_cast<TestLeaf*>(recorder->getRootState()->getActiveLeaf()), leaf);
    ticks.tick();
    ASSERT_TRUE(waitUntil([&] { return cancelledId.load() != 0; }));
    EXPECT_EQ(cancelledId.load(), FwEvent::kCancelledEventId);
    EXPECT_EQ(scheduler->getDeliveredCount(), 0u);
}

TEST_F(Timeouts, ClockAndDueTimesDropBitThirtyOneAndKeepTheirDistance)
{
    start();
    // Starts the clock 16 ms below bit 31, so that both due times lie beyond it. When the bit is
    // dropped the second becomes 0x30, still 0x18 ahead of the clock.
    scheduler->setCurrentTime(0x7FFFFFF0u);
    thread->scheduleTimeout(0x20, 1, recorder); // due 0x80000010
    thread->scheduleTimeout(0x40, 2, recorder); // due 0x80000030
    ticks.tick(3);                              // clock 0x8000000E
    drain();
    EXPECT_EQ(recorder->fired.size(), 0u);
    ticks.tick(); // clock 0x80000018: the first fires and bit 31 goes
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 1; }));
    EXPECT_EQ(scheduler->getCurrentTime(), 0x18u);
    ticks.tick(2); // 0x2C: 4 ms short of the second
    drain();
    EXPECT_EQ(recorder->fired.size(), 1u);
    ticks.tick();
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 2; }));
    EXPECT_EQ(recorder->fired.values(), (std::vector<int>{1, 2}));
}

TEST_F(Timeouts, TimeoutBlocksGoBackToThePool)
{
    start();
    std::uint32_t freeBefore = FwTimeoutPool::instance().getFreeCount();
    for (int id = 1; id <= 10; ++id) {
        thread->scheduleTimeout(10, id, recorder);
    }
    EXPECT_EQ(FwTimeoutPool::instance().getFreeCount(), freeBefore - 10);
    thread->unscheduleTimeout(3, recorder);
    ticks.tick();
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 9; }));
    // A separate wait, because a timeout can be recorded before its block is back in the pool.
    // Nine blocks return after dispatch and one through the cancellation.
    ASSERT_TRUE(waitUntil([&] { return FwTimeoutPool::instance().getFreeCount() == freeBefore; }));
}

TEST_F(SimulatedTimeouts, ClockJumpsToTheNextDueTimeOnlyWhileNoThreadDispatches)
{
    start();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> busy{false};
    // Holds the recorder's thread inside a dispatch until the promise is fulfilled; the busy flag
    // tells the test that this state is reached.
    recorder->onOther = [&](std::int32_t id) {
        if (id == 1) {
            busy = true;
            released.wait();
        }
    };
    thread->scheduleTimeout(5000, 9, recorder);
    recorder->send(new FwEvent(1));
    ASSERT_TRUE(waitUntil([&] { return busy.load(); }));
    // With a dispatch in progress, ten ticks leave the clock at 0, not at 100 or 5000.
    ticks.tick(10);
    EXPECT_EQ(scheduler->getCurrentTime(), 0u);

    release.set_value();
    // Fulfilling the promise only lets the handler go on. The tick must come after the busy count
    // is zero, or it would not move the clock.
    ASSERT_TRUE(waitUntil([&] { return scheduler->getBusyCount() == 0; }));
    ticks.tick();
    EXPECT_EQ(scheduler->getCurrentTime(), 5000u);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 1; }));
}

} // namespace
