// Message timers stepped by a manual tick: rounding to ticks, one-shot and cyclic expiry, the
// hold before the system is initialised, ticks that wait in a blocked or restarted receiver's
// queue, the 60-slot table, a start that answers false when it is full, the longest time of a
// timer, and the misuse that stops the program.
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwTickTimer.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/evMSGIReceive.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CSContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using msgitest::Gate;
using msgitest::TimeoutLogger;

namespace {

class MessageTimers : public msgitest::ManualTickFramework {
protected:
    MSGI::CMsgTimerTable& table = MSGI::CMsgTimerTable::instance();
};

TEST_F(MessageTimers, TimeIsRoundedDownToWholeTicksAndAOneShotExpiresOnce)
{
    release();
    auto logger = makeLogger("T");
    struct Case {
        std::uint32_t ms;
        std::uint32_t ticks;
    };
    const Case cases[] = {{25, 2}, {5, 1}, {0, 1}, {10, 1}, {19, 1}, {20, 2}, {100, 10}};
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        logger->startTimeout(c.ms);
        tick(c.ticks - 1);
        EXPECT_EQ(log.size(), expected) << "not before the last tick";
        tick();
        EXPECT_EQ(log.size(), ++expected);
        EXPECT_FALSE(logger->isTimerRunning()) << "a one-shot timer stops when it expires";
        tick(2 * c.ticks);
        EXPECT_EQ(log.size(), expected) << "and expires only once";
    }
    for (const msgitest::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.osThreadId, timerThread->getOsThreadId()) << "on the receiver's thread";
    }
    EXPECT_EQ(table.getActiveCount(), 0u);
}

TEST_F(MessageTimers, CyclicTimerExpiresEveryPeriodUntilStopped)
{
    release();
    auto logger = makeLogger("T");
    logger->startCyclicTimer(30);
    for (std::size_t period = 1; period <= 3; ++period) {
        tick(2);
        EXPECT_EQ(log.size(), period - 1);
        tick();
        EXPECT_EQ(log.size(), period);
    }
    EXPECT_TRUE(logger->isTimerRunning());
    logger->stopTimer();
    logger->stopTimer(); // stopping a stopped timer does nothing
    tick(10);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(table.getActiveCount(), 0u);
    EXPECT_EQ(table.getFreeCount(), MSGI::CMsgTimerTable::kSlotCount);
}

// Timers due in the same tick expire in the order of their starts, also after others stopped:
// a drive's braking check and its brake's pulse share a tick and must not swap.
TEST_F(MessageTimers, TimersDueInOneTickExpireInTheOrderOfTheirStarts)
{
    release();
    auto a = makeLogger("A");
    auto b = makeLogger("B");
    auto c = makeLogger("C");
    auto d = makeLogger("D");
    auto e = makeLogger("E");
    for (auto* logger : {a.get(), b.get(), c.get(), d.get(), e.get()}) {
        logger->startCyclicTimer(20);
    }
    tick(2);
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    b->stopTimer();
    b->startCyclicTimer(20);
    a->stopTimer();
    tick(2);
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"A", "B", "C", "D", "E", "C", "D", "E", "B"}));
    for (auto* logger : {b.get(), c.get(), d.get(), e.get()}) {
        logger->stopTimer();
    }
}

TEST_F(MessageTimers, NoTimerExpiresBeforeTheHeldMessagesAreReleased)
{
    auto cyclic = makeLogger("cyclic");
    auto oneShot = makeLogger("one-shot");
    cyclic->startCyclicTimer(10);
    oneShot->startTimeout(20);
    tick(1000);
    EXPECT_EQ(log.size(), 0u);

    release();
    tick();
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"cyclic"}));
    tick();
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"cyclic", "cyclic", "one-shot"}))
        << "the count starts at the release";
}

// The table steps before the framework's timeouts are delivered and hands its expiries out after
// them: a timer started in between (by a thread that such a timeout woke) runs its whole time
// from the next tick, and one stopped in between does not expire.
TEST_F(MessageTimers, ATimerStartedOrStoppedBetweenTheCountAndTheDeliveryOfATick)
{
    release();
    auto started = makeLogger("started");
    auto stopped = makeLogger("stopped");
    auto running = makeLogger("running");
    stopped->startTimeout(10);
    running->startTimeout(10);

    table.countTick();
    started->startTimeout(20);
    stopped->stopTimer();
    table.deliverTick();
    drain();
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"running"}));
    tick();
    EXPECT_EQ(log.size(), 1u) << "20 ms are two whole ticks after the start";
    tick();
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"running", "started"}));
}

TEST_F(MessageTimers, AQueuedTickOfAStoppedTimerIsSwallowed)
{
    release();
    auto logger = makeLogger("T");

    // Stopped from another thread while the receiver's thread is busy.
    logger->startCyclicTimer(10);
    {
        Gate gate;
        post(timerThread, gate.wait());
        ticks.tick();
        logger->stopTimer();
        gate.open();
        drain();
    }
    EXPECT_EQ(log.size(), 0u);

    // Stopped on the receiver's own thread, after the tick was queued there.
    logger->startTimeout(10);
    ASSERT_TRUE(runOn(timerThread, [&] {
        ticks.tick();
        logger->stopTimer();
    }));
    drain();
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(MSGI::CMsgTimer::getPool().getUsedCount(), 1u) << "the one shared tick message";
}

// A tick that waited in the queue while its timer was stopped and started again belongs to the
// old run: taking it as the new run's expiry would time out long before the new time has run.
TEST_F(MessageTimers, ATimerRestartedWhileItsTickWaitsRunsItsFullNewTime)
{
    release();
    auto logger = makeLogger("T");
    logger->startCyclicTimer(10);
    ASSERT_TRUE(runOn(timerThread, [&] {
        ticks.tick();
        logger->stopTimer();
        logger->startTimeout(50);
    }));
    drain();
    EXPECT_EQ(log.size(), 0u) << "the old run's tick is swallowed";
    tick(4);
    EXPECT_EQ(log.size(), 0u);
    tick();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessageTimers, ANewRunThatExpiresWhileTheOldTickWaitsIsNotLost)
{
    release();
    auto logger = makeLogger("T");
    logger->startCyclicTimer(10);
    ASSERT_TRUE(runOn(timerThread, [&] {
        ticks.tick();
        logger->stopTimer();
        logger->startTimeout(10);
        ticks.tick(); // the new run expires; a tick is in the queue already
    }));
    drain();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(logger->isTimerRunning());
    tick(5);
    EXPECT_EQ(log.size(), 1u);
}

// A request's time-out: the timer runs while a request waits for its reply, and the reply (a
// CMsgXXXYYY on the same object, so on the same thread) ends the request and stops the timer.
class Requester : public TimeoutLogger, public MSGI::CMsgXXXYYY::CMsgXXXYYYReceiver {
public:
    explicit Requester(msgitest::Log* log) : TimeoutLogger(log, "timeout"), m_log(log) {}
    void onMsgXXXYYY(MSGI::CMsgXXXYYY* message) override
    {
        m_log->add("reply", message->getArgument1());
        stopTimer();
    }

private:
    msgitest::Log* m_log;
};

// A request times out only when its own run expired before its reply came. The receiver's thread
// is busy through each case's steps (its first run's tick waits behind them), then handles its
// queue; what it sees then and in the next five ticks follows.
TEST_F(MessageTimers, ATickWaitingFromAnEarlierRunNeverStandsBeforeAReplyThatCameInTime)
{
    release();
    enum class Op { expire, stop, start, startCyclic, reply };
    struct Step {
        Op op;
        std::uint32_t ms = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> busy;
        std::vector<std::string> seen;
        std::vector<std::string> later;
    };
    const Step expire{Op::expire}, stop{Op::stop}, reply{Op::reply};
    const Case cases[] = {
        {"the reply came before the new run's deadline",
         {expire, stop, {Op::start, 20}, reply, expire, expire},
         {"reply"},
         {}},
        {"the new run expired before the reply came",
         {expire, stop, {Op::start, 10}, expire, reply},
         {"timeout", "reply"},
         {}},
        {"the old tick is handled before the new run expires", {expire, stop, {Op::start, 30}}, {}, {"timeout"}},
        {"stopped and not started again", {expire, stop, reply}, {"reply"}, {}},
        {"a cyclic new run expires twice while the old tick waits",
         {expire, stop, {Op::startCyclic, 20}, expire, expire, expire, expire},
         {"timeout"},
         {"timeout", "timeout"}},
    };
    MSGI::CMsgXXXYYY::CMsgXXXYYYSender sender;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgitest::Log seen;
        auto requester = makeOn<Requester>(timerThread, &seen);
        requester->startTimeout(10);
        ASSERT_TRUE(runOn(timerThread, [&] {
            for (const Step& step : c.busy) {
                switch (step.op) {
                case Op::expire:
                    ticks.tick();
                    break;
                case Op::stop:
                    requester->stopTimer();
                    break;
                case Op::start:
                    requester->startTimeout(step.ms);
                    break;
                case Op::startCyclic:
                    requester->startCyclicTimer(step.ms);
                    break;
                case Op::reply:
                    sender.send(1);
                    break;
                }
            }
        }));
        drain();
        const std::size_t handled = seen.size();
        EXPECT_EQ(seen.receivers(), c.seen);
        for (int i = 0; i < 5; ++i) {
            tick(); // one at a time: each expiry is handled before the next
        }
        std::vector<std::string> later = seen.receivers();
        later.erase(later.begin(), later.begin() + static_cast<std::ptrdiff_t>(handled));
        EXPECT_EQ(later, c.later);
        requester->stopTimer();
    }
}

// Restarted from another thread again and again while its own thread is blocked, a timer leaves
// no more than two ticks in that thread's queue, and the last run's expiry still comes once.
TEST_F(MessageTimers, ATimerRestartedManyTimesWhileItsThreadIsBlockedQueuesAtMostTwoTicks)
{
    release();
    auto logger = makeLogger("T");
    MMU::CUntypedMemPool& events = MSGI::evMSGIReceive::getPool();
    const std::size_t idle = events.getUsedCount();
    logger->startTimeout(10);
    {
        Gate gate;
        post(timerThread, gate.wait());
        ticks.tick();
        for (int run = 0; run < 5; ++run) {
            logger->stopTimer();
            logger->startTimeout(10);
            ticks.tick();
        }
        EXPECT_LE(events.getUsedCount() - idle, 2u) << "ticks waiting in the blocked thread's queue";
        gate.open();
        drain();
    }
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(logger->isTimerRunning()) << "the expiry was the last run's";
    EXPECT_EQ(events.getUsedCount(), idle);
    tick(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessageTimers, ABlockedThreadGetsOneTimeoutForAllThePeriodsItMissed)
{
    release();
    auto logger = makeLogger("T");
    logger->startCyclicTimer(10);
    {
        Gate gate;
        post(timerThread, gate.wait());
        ticks.tick(5);
        gate.open();
        drain();
    }
    EXPECT_EQ(log.size(), 1u);
    tick();
    EXPECT_EQ(log.size(), 2u) << "the timer keeps running";
}

TEST_F(MessageTimers, AOneShotRestartedInItsTimeoutKeepsAnExpiryThatComesBeforeTheHandlerEnds)
{
    release();
    auto logger = makeLogger("T");
    bool restarted = false;
    logger->then = [&restarted](TimeoutLogger& self) {
        if (restarted) {
            return;
        }
        restarted = true;
        self.startTimeout(10);
        ticks.tick(); // the new run expires while this handler still runs
    };
    logger->startTimeout(10);
    tick();
    drain(); // the second timeout was queued behind the first drain
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageTimers, TickLatencyIsTheTimeTheTickWaitedInTheQueue)
{
    release();
    auto logger = makeLogger("T");
    logger->startCyclicTimer(10);
    {
        Gate gate;
        post(timerThread, gate.wait());
        ticks.tick();
        std::int64_t queued = 0;
        OSSI::getTimeStamp(queued);
        // Lets 3 ms of the clock pass.
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            std::int64_t now = 0;
            OSSI::getTimeStamp(now);
            return OSSI::getElapsedMicroseconds(queued, now) >= 3000;
        }));
        gate.open();
        drain();
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_GE(logger->lastLatency, 3000);
    EXPECT_LT(logger->lastLatency, std::chrono::microseconds(kvdtest::kWaitBound).count());
}

TEST_F(MessageTimers, SixtyTimersRunAtOnceAndAStoppedSlotIsReused)
{
    release();
    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> loggers;
    for (std::uint32_t i = 0; i < MSGI::CMsgTimerTable::kSlotCount; ++i) {
        loggers.push_back(makeLogger("T"));
        loggers.back()->startCyclicTimer(10 * (i % 3 + 1)); // 20 timers each of 1, 2 and 3 ticks
    }
    EXPECT_EQ(table.getActiveCount(), 60u);
    EXPECT_EQ(table.getFreeCount(), 0u);
    for (int i = 0; i < 6; ++i) {
        tick(); // one at a time: a tick still queued would swallow the next expiry
    }
    EXPECT_EQ(log.size(), 20u * (6 + 3 + 2));

    loggers[7]->stopTimer(); // 2 ticks
    loggers[30].reset();     // 1 tick; a destroyed receiver gives its slot back
    EXPECT_EQ(table.getActiveCount(), 58u);
    EXPECT_EQ(table.getFreeCount(), 2u);
    auto late = makeLogger("late");
    late->startTimeout(10);
    loggers[7]->startTimeout(10);
    EXPECT_EQ(table.getFreeCount(), 0u);
    tick();
    EXPECT_EQ(log.size(), 20u * (6 + 3 + 2) + 19 + 2);
    std::vector<std::string> names = log.receivers();
    EXPECT_EQ(std::count(names.begin(), names.end(), "late"), 1);
}

TEST_F(MessageTimers, MisuseStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    auto logger = makeLogger("T");

    logger->startTimeout(655359); // 65535 ticks: the longest time
    EXPECT_EXIT(logger->startTimeout(10), assertion, "CMsgTimer.cpp") << "a timer that runs";
    EXPECT_EXIT(logger->startCyclicTimer(10), assertion, "CMsgTimer.cpp");
    logger->stopTimer();
    EXPECT_EXIT(logger->startTimeout(655360), assertion, "CMsgTimerTable.cpp") << "65536 ticks";

    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> loggers;
    for (std::uint32_t i = 0; i < MSGI::CMsgTimerTable::kSlotCount; ++i) {
        loggers.push_back(makeLogger("T"));
        loggers.back()->startCyclicTimer(10);
    }
    EXPECT_EXIT(logger->startCyclicTimer(10), assertion, "CMsgTimerTable.cpp") << "the 61st timer";

    MSGI::CMsgTimer message;
    SERI::CSContext context;
    EXPECT_EXIT(message.serialize(context), assertion, "CMsgTimer.cpp");
    EXPECT_EXIT(message.getChannel(), assertion, "CMsgTimer.cpp");
}

// The longest time of one timer, as its callers ask for it: whole ticks for those that count the
// time they waited or cut a longer one down, the longest time the table takes for those that refuse
// what it would stop the program for. Both run kMaxTicks ticks.
TEST_F(MessageTimers, TheLongestTimeIsInWholeTicksOrTheLongestTheTableTakes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Longest = MSGI::CMsgTimerTable::Longest;
    release();
    struct Case {
        std::uint16_t tickMs;
        std::uint32_t wholeTicks;
        std::uint32_t taken;
    };
    const Case cases[] = {{10, 655350, 655359}, {1, 65535, 65535}, {7, 458745, 458751}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickMs);
        table.setTickPeriod(c.tickMs);
        EXPECT_EQ(table.getLongestTimeMs(Longest::wholeTicks), c.wholeTicks);
        EXPECT_EQ(table.getLongestTimeMs(Longest::taken), c.taken);
    }

    auto whole = makeLogger("whole");
    auto taken = makeLogger("taken");
    whole->startTimeout(table.getLongestTimeMs(Longest::wholeTicks));
    taken->startTimeout(table.getLongestTimeMs(Longest::taken));
    tick(MSGI::CMsgTimerTable::kMaxTicks - 1);
    EXPECT_EQ(log.size(), 0u);
    tick();
    EXPECT_EQ(log.size(), 2u) << "both on the last tick a timer counts";
    EXPECT_EXIT(whole->startTimeout(table.getLongestTimeMs(Longest::taken) + 1),
                testing::ExitedWithCode(TCSI::kAssertionExitCode), "CMsgTimerTable.cpp");
}

// A caller whose input decides how many timers run tries its start: with all 60 slots taken it
// gets false and no timer, and once a slot is free the same receiver starts.
TEST_F(MessageTimers, ATryStartAnswersFalseWhileEverySlotIsTaken)
{
    release();
    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> loggers;
    for (std::uint32_t i = 0; i < MSGI::CMsgTimerTable::kSlotCount; ++i) {
        loggers.push_back(makeLogger("T"));
        EXPECT_TRUE(loggers.back()->tryStartCyclicTimer(10));
    }
    auto late = makeLogger("late");
    EXPECT_FALSE(late->tryStartCyclicTimer(10));
    EXPECT_FALSE(late->isTimerRunning());
    EXPECT_EQ(table.getActiveCount(), 60u);
    tick();
    EXPECT_EQ(log.size(), 60u);

    loggers[5].reset();
    EXPECT_TRUE(late->tryStartCyclicTimer(20));
    EXPECT_EQ(table.getFreeCount(), 0u);
    tick();
    tick();
    std::vector<std::string> names = log.receivers();
    EXPECT_EQ(std::count(names.begin(), names.end(), "late"), 1) << "a cyclic timer of two ticks";
    EXPECT_TRUE(late->isTimerRunning());
}

// The one-shot form the same way: a request from outside that finds every slot taken starts none.
TEST_F(MessageTimers, ATryStartOfATimeoutAnswersFalseWhileEverySlotIsTaken)
{
    release();
    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> loggers;
    for (std::uint32_t i = 0; i < MSGI::CMsgTimerTable::kSlotCount; ++i) {
        loggers.push_back(makeLogger("T"));
        EXPECT_TRUE(loggers.back()->tryStartTimeout(1000));
    }
    auto late = makeLogger("late");
    EXPECT_FALSE(late->tryStartTimeout(10));
    EXPECT_FALSE(late->isTimerRunning());
    loggers.back().reset();
    EXPECT_TRUE(late->tryStartTimeout(10));
    tick();
    EXPECT_EQ(log.receivers(), std::vector<std::string>{"late"});
    EXPECT_FALSE(late->isTimerRunning()) << "a one-shot timer";
}

// An outside request leaves the reserved slots to the machine's own timers, which still take them:
// a script or a PC that holds every timer it may take cannot stop the program's own parts.
TEST_F(MessageTimers, AnOutsideRequestLeavesTheReservedSlotsToTheMachinesOwnTimers)
{
    using Requester = MSGI::CMsgTimer::CMsgTimerReceiver::Requester;
    release();
    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> requested;
    while (true) {
        auto logger = makeLogger("R");
        if (!logger->tryStartTimeout(1000, Requester::outside)) {
            EXPECT_FALSE(logger->isTimerRunning());
            break;
        }
        requested.push_back(std::move(logger));
        ASSERT_LE(requested.size(), MSGI::CMsgTimerTable::kSlotCount);
    }
    EXPECT_EQ(requested.size(), MSGI::CMsgTimerTable::kSlotCount - MSGI::CMsgTimerTable::kReservedSlots);
    EXPECT_EQ(table.getFreeCount(), MSGI::CMsgTimerTable::kReservedSlots);

    // The machine's own parts: configured tries and plain starts take the reserve.
    std::vector<msgitest::OnThreadPtr<TimeoutLogger>> own;
    own.push_back(makeLogger("C"));
    EXPECT_TRUE(own.back()->tryStartTimeout(1000, Requester::configuration));
    while (table.getFreeCount() > 0) {
        own.push_back(makeLogger("S"));
        own.back()->startTimeout(1000);
    }
    EXPECT_EQ(own.size(), MSGI::CMsgTimerTable::kReservedSlots);

    // A request finds a slot again only once more than the reserve is free.
    auto late = makeLogger("late");
    own.clear();
    EXPECT_FALSE(late->tryStartTimeout(10, Requester::outside));
    requested.pop_back();
    EXPECT_TRUE(late->tryStartTimeout(10, Requester::outside));
}

// A tick clock whose due ticks the test sets, and which notes the ticks asked for.
class OwingClock : public FwTickClock {
public:
    std::uint64_t getDueTicks() const override { return due.load(); }
    void requestTick(std::uint64_t tick) override { asked.store(tick); }
    std::atomic<std::uint64_t> due{0};
    std::atomic<std::uint64_t> asked{0};
};

// The operating system's tick may sleep through ticks that expire no timer and deliver them later;
// a timer started while ticks are owed counts them in, so that it expires its full time after its
// start on the clock, and asks for the tick on which it expires.
TEST_F(MessageTimers, ATimerStartedWhileTicksAreOwedExpiresItsTimeAfterItsStartOnTheClock)
{
    release();
    auto clock = std::make_shared<OwingClock>();
    table.setTickClock(clock);
    EXPECT_EQ(MSGI::CMsgTimerTable::onHorizon(&table), FwTickTimer::kNoWork) << "no timer runs";
    auto logger = makeLogger("T");
    clock->due = 3; // three ticks fell due that were not delivered yet
    logger->startTimeout(50);
    EXPECT_EQ(clock->asked.load(), 8u) << "the three owed ticks, then its five";
    EXPECT_EQ(MSGI::CMsgTimerTable::onHorizon(&table), 8u);
    tick(3);
    EXPECT_EQ(MSGI::CMsgTimerTable::onHorizon(&table), 5u);
    tick(4);
    EXPECT_EQ(log.size(), 0u);
    tick();
    EXPECT_EQ(log.size(), 1u);

    // Nothing owed: the plain count of ticks.
    clock->due = 8;
    logger->startCyclicTimer(20);
    EXPECT_EQ(clock->asked.load(), 10u);
    tick(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(MSGI::CMsgTimerTable::onHorizon(&table), 2u) << "a cyclic timer counts its period again";
    logger->stopTimer();
    table.setTickClock(nullptr);
}

} // namespace
