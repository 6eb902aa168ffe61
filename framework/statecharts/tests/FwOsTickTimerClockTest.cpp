// The operating system's tick on a clock that the test moves by hand: ticks fall due on absolute
// deadlines, a late wake-up delivers every tick it owes, a work horizon lets the thread sleep
// through ticks without work, and the timer manager counts the ticks that fell due but were not
// delivered yet, so that machine time equals the time that passed on the clock.
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwOsTickTimer.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "framework/statecharts/FwTimeoutScheduler.h"
#include "framework/statecharts/tests/FwTestSupport.h"
#include "platform/testsupport/ManualClock.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

using kvdtest::ManualClock;
using kvdtest::waitUntil;
using namespace std::chrono_literals;

namespace {

struct Ticks {
    std::atomic<std::uint64_t> calls{0};
    std::atomic<std::uint32_t> horizon{1};
    static void onTick(void* raw) { ++static_cast<Ticks*>(raw)->calls; }
    static std::uint32_t onHorizon(void* raw) { return static_cast<Ticks*>(raw)->horizon.load(); }
};

// True once the timer's thread sleeps on the clock until the deadline (after the clock's start).
bool sleepsUntil(const ManualClock& clock, ManualClock::Duration deadline)
{
    return waitUntil([&] {
        ManualClock::Duration until{};
        return clock.sleeping(&until) && until == deadline;
    });
}

TEST(FwOsTickTimerClock, ALateWakeUpDeliversEveryTickThatFellDue)
{
    ManualClock clock;
    Ticks ticks;
    auto timer = std::make_unique<FwOsTickTimer>(10, &Ticks::onTick, &ticks, platform::kPriorityNormal, &clock);
    std::shared_ptr<FwTickClock> tickClock = timer->getTickClock();
    ASSERT_NE(tickClock, nullptr);
    ASSERT_TRUE(sleepsUntil(clock, 10ms)) << "the first tick falls due one period after the start";

    // Each step moves the clock on at once, as a wake-up that comes that late would.
    struct Step {
        ManualClock::Duration step;
        std::uint64_t ticksByThen;
    };
    const Step steps[] = {{10ms, 1}, {35ms, 4}, {5ms, 5}, {9ms, 5}, {1ms, 6}, {1000ms, 106}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ticksByThen);
        clock.advance(s.step);
        ASSERT_TRUE(waitUntil([&] { return ticks.calls.load() == s.ticksByThen; }));
        EXPECT_EQ(tickClock->getDueTicks(), s.ticksByThen) << "the ticks counted are the periods passed";
        // The next deadline stays on the grid of the start, whatever the lateness.
        ASSERT_TRUE(sleepsUntil(clock, (s.ticksByThen + 1) * 10ms));
        EXPECT_EQ(ticks.calls.load(), s.ticksByThen) << "no tick ahead of the clock";
    }
}

TEST(FwOsTickTimerClock, SleepsThroughTicksWithoutWorkAndDeliversThemBeforeTheNextWithWork)
{
    ManualClock clock;
    Ticks ticks;
    ticks.horizon = 3;
    auto timer = std::make_unique<FwOsTickTimer>(10, &Ticks::onTick, &ticks, platform::kPriorityNormal, &clock);
    timer->setWorkHorizon(&Ticks::onHorizon, &ticks);
    ASSERT_TRUE(sleepsUntil(clock, 30ms));
    std::uint64_t sleeps = clock.sleepsBegun();

    clock.advance(20ms);
    EXPECT_EQ(timer->getTickClock()->getDueTicks(), 2u) << "the ticks fall due whether delivered or not";
    EXPECT_EQ(ticks.calls.load(), 0u);
    EXPECT_EQ(clock.sleepsBegun(), sleeps) << "ticks without work do not wake the thread";

    clock.advance(10ms);
    ASSERT_TRUE(waitUntil([&] { return ticks.calls.load() == 3; })) << "the burst at the tick with work";

    // No work at all: the sleep is bounded, and the ticks still come with the clock.
    ticks.horizon = FwTickTimer::kNoWork;
    clock.advance(1ms);
    timer->getTickClock()->requestTick(4); // looks again; then sleeps to the bound
    ASSERT_TRUE(sleepsUntil(clock, 1030ms));
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return ticks.calls.load() == 203; }));
}

TEST(FwOsTickTimerClock, ARequestForAnEarlierTickWakesTheSleepAndDeletionEndsItAtOnce)
{
    ManualClock clock;
    Ticks ticks;
    ticks.horizon = 50;
    auto* timer = new FwOsTickTimer(10, &Ticks::onTick, &ticks, platform::kPriorityNormal, &clock);
    timer->setWorkHorizon(&Ticks::onHorizon, &ticks);
    ASSERT_TRUE(sleepsUntil(clock, 500ms));

    std::shared_ptr<FwTickClock> tickClock = timer->getTickClock();
    std::uint64_t sleeps = clock.sleepsBegun();
    tickClock->requestTick(60); // later than planned: the sleep goes on
    EXPECT_EQ(clock.sleepsBegun(), sleeps);
    ticks.horizon = 7; // new work, which the horizon shows from now on
    tickClock->requestTick(7);
    ASSERT_TRUE(sleepsUntil(clock, 70ms));
    clock.advance(70ms);
    ASSERT_TRUE(waitUntil([&] { return ticks.calls.load() == 7; }));

    platform::ThreadHandle handle = platform::duplicateThreadHandle(timer->getThreadHandle());
    delete timer; // the thread sleeps until a tick far ahead, on a clock that stands still
    EXPECT_TRUE(platform::waitForThread(handle, 0)) << "the thread ended before the deletion returned";
    platform::closeThreadHandle(handle);
    EXPECT_EQ(ticks.calls.load(), 7u);
    EXPECT_EQ(tickClock->getDueTicks(), 7u) << "a clock kept after its timer only goes on counting";
}

// Makes the operating system's tick on the test's clock.
class ClockTickFactory : public FwAbstractTickTimerFactory {
public:
    explicit ClockTickFactory(ManualClock& clock) : m_clock(clock) {}
    FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) override
    {
        return new FwOsTickTimer(tickMs, callback, argument, platform::kPriorityHighest, &m_clock);
    }
    FwTickTimer* createIdleTimer(FwTickCallback, void*) override { return nullptr; }

private:
    ManualClock& m_clock;
};

// Records the ids of its timeouts.
class TickTimeoutRecorder : public fwtest::TestReactive {
public:
    explicit TickTimeoutRecorder(FwThread* thread) : TestReactive(thread)
    {
        fwtest::TestLeaf* leaf = addLeaf();
        leaf->handler = [this](std::int32_t id) {
            if (id == FwEvent::kTimeoutEventId) {
                fired.add(static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId());
            }
            return 1;
        };
        setInitial(leaf);
        startBehavior();
    }
    fwtest::Record fired;
};

// The framework in real time over the operating system's 10 ms tick on a manual clock.
class MachineTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&factory));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        scheduler = FwTimeoutScheduler::existingInstance();
        ASSERT_NE(scheduler, nullptr);
        thread = new FwThread;
        recorder = new TickTimeoutRecorder(thread);
        thread->start();
    }
    void TearDown() override
    {
        FWK::end();
        delete recorder;
    }

    static inline ManualClock clock;
    static inline ClockTickFactory factory{clock};
    FwTimeoutScheduler* scheduler = nullptr;
    FwThread* thread = nullptr;
    TickTimeoutRecorder* recorder = nullptr;
};

TEST_F(MachineTime, EqualsTheTimePassedOnTheClockAfterALateWakeUp)
{
    // Nothing is due: the tick sleeps, and the time passed is counted in all the same.
    clock.advance(45ms);
    EXPECT_EQ(scheduler->getCurrentTime(), 40u);
    thread->scheduleTimeout(20, 1, recorder);  // due at 60 ms of machine time
    thread->scheduleTimeout(300, 2, recorder); // due at 340 ms
    clock.advance(14ms);
    ASSERT_TRUE(waitUntil([&] { return scheduler->getCurrentTime() == 50 && scheduler->getPendingCount() == 2; }));
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 1; })) << "at 60 ms of the clock";
    EXPECT_EQ(scheduler->getCurrentTime(), 60u);

    // One wake-up 400 ms late: every tick it owes is delivered, the timeout with them.
    clock.advance(400ms);
    ASSERT_TRUE(waitUntil([&] { return recorder->fired.size() == 2; }));
    EXPECT_EQ(scheduler->getCurrentTime(), 460u) << "machine time equals the time passed";
    EXPECT_EQ(recorder->fired.values(), (std::vector<int>{1, 2}));
}

} // namespace
