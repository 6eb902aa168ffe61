// The message layer's tick source: one tick for the framework's timeouts and the message timers,
// by hand or on the operating system's tick thread, and message timers on real receiver threads.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsTickTimer.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using msgitest::kNormal;
using msgitest::TimeoutLogger;

namespace {

// Logs the framework timeouts it gets as ("framework", timeout id).
class FrameworkTimeoutLogger : public FwReactive {
public:
    FrameworkTimeoutLogger(FwThread* thread, msgitest::Log* log) : FwReactive(thread, false), m_log(log) {}
    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() == FwEvent::kTimeoutEventId) {
            m_log->add("framework", static_cast<FwTimeoutEvent*>(event)->getTimeoutId());
        }
        return kConsumed;
    }

private:
    msgitest::Log* m_log;
};

// Counts calls of a tick callback and lets a test wait for a number of them.
struct TickCounter {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint32_t count = 0;
    std::uint32_t osThreadId = 0;

    static void onTick(void* raw)
    {
        auto* counter = static_cast<TickCounter*>(raw);
        {
            std::lock_guard lock(counter->mutex);
            ++counter->count;
            counter->osThreadId = platform::currentThreadId();
        }
        counter->changed.notify_all();
    }
    bool waitFor(std::uint32_t wanted)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kvdtest::kWaitBound, [&] { return count >= wanted; });
    }
};

class ManualTick : public msgitest::ManualTickFramework {};

// The framework over the message layer's factory with the operating system's tick.
class RealTick : public msgitest::Framework {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install());
        Framework::SetUp();
    }
};

TEST_F(ManualTick, OneTickAdvancesTheFrameworkTimeoutsAndThenTheMessageTimers)
{
    release();
    auto framework = std::make_unique<FrameworkTimeoutLogger>(timerThread, &log);
    auto logger = makeLogger("message");
    timerThread->scheduleTimeout(10, 7, framework.get());
    logger->startTimeout(10);

    tick();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"framework", "message"}))
        << "the framework's timeouts go first on every tick";
    EXPECT_EQ(log.entries()[0].value, 7);

    // A second of machine time in one call: both clocks keep step.
    timerThread->scheduleTimeout(1000, 8, framework.get());
    logger->startTimeout(1000);
    tick(99);
    EXPECT_EQ(log.size(), 2u);
    tick();
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"framework", "message", "framework", "message"}));
    framework.reset();
}

// A framework timeout whose handler starts a 20 ms message timer at once: the handler's thread
// races the tick thread, which must not count the new timer down in the tick that woke it.
TEST_F(ManualTick, AMessageTimerStartedOnAFrameworkTimeoutRunsItsWholeTimeFromTheNextTick)
{
    release();
    auto logger = makeLogger("message");
    class Starter : public FwReactive {
    public:
        Starter(FwThread* thread, TimeoutLogger* logger) : FwReactive(thread, false), m_logger(logger) {}
        std::int32_t handleEvent(FwEvent* event) override
        {
            if (event->getId() == FwEvent::kTimeoutEventId) {
                m_logger->startTimeout(20);
            }
            return kConsumed;
        }

    private:
        TimeoutLogger* m_logger;
    };
    auto starter = std::make_unique<Starter>(timerThread, logger.get());
    for (std::size_t round = 1; round <= 100; ++round) {
        SCOPED_TRACE(round);
        timerThread->scheduleTimeout(10, 1, starter.get());
        tick();
        tick();
        ASSERT_EQ(log.size(), round - 1);
        tick();
        ASSERT_EQ(log.size(), round);
    }
    starter.reset();
}

TEST_F(ManualTick, TheFirstInstalledSourceStaysAndSetsTheTimerTablesTickPeriod)
{
    FwManualTickTimerFactory other;
    EXPECT_FALSE(MSGI::CMyTimerFactory::install());
    EXPECT_FALSE(MSGI::CMyTimerFactory::install(&other));
    EXPECT_EQ(ticks.getTickMs(), 10u) << "the framework's tick timer came from the first source";
    EXPECT_EQ(other.getTickMs(), 0u);
    EXPECT_EQ(MSGI::CMsgTimerTable::instance().getTickPeriod(), 10u);
}

// A blocking sleep of the operating-system services runs on the manual tick, through the message
// layer's factory: 25 ms of 10 ms ticks end with the third tick given after the sleep began.
TEST_F(ManualTick, TheServicesSleepLastsTheTicksThatCoverIt)
{
    FwOsServiceFactory::instance().sleep(0); // returns at once, without a tick

    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        FwOsServiceFactory::instance().sleep(25);
        woke = true;
    });
    ASSERT_TRUE(ticks.waitForSleepers(1, kvdtest::kWaitBound));
    ticks.tick(2);
    EXPECT_TRUE(ticks.waitForSleepers(1, std::chrono::milliseconds(0)));
    EXPECT_FALSE(woke) << "two ticks are 20 ms";
    ticks.tick(1);
    sleeper.join();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(ticks.waitForSleepers(1, std::chrono::milliseconds(0)));
}

TEST(CMyTimerFactory, TheOperatingSystemTickRunsOnAThreadOfItsOwnAtTheHighestPriority)
{
    MSGI::CMyTimerFactory factory;
    TickCounter counter;
    std::unique_ptr<FwTickTimer> timer(factory.createRealTimeTimer(20, &TickCounter::onTick, &counter));
    ASSERT_NE(timer, nullptr);
    auto* osTimer = dynamic_cast<FwOsTickTimer*>(timer.get());
    ASSERT_NE(osTimer, nullptr);
    EXPECT_EQ(platform::getThreadPriority(osTimer->getThreadHandle()), platform::kPriorityHighest);
    EXPECT_EQ(MSGI::CMsgTimerTable::instance().getTickPeriod(), 20u);
    ASSERT_TRUE(counter.waitFor(2));
    std::lock_guard lock(counter.mutex);
    EXPECT_EQ(counter.osThreadId, osTimer->getThreadId());
    EXPECT_NE(counter.osThreadId, platform::currentThreadId());
}

TEST(CMyTimerFactory, AnIdleTimerIsNotOffered)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MSGI::CMyTimerFactory factory;
    TickCounter counter;
    EXPECT_EXIT(factory.createIdleTimer(&TickCounter::onTick, &counter),
                testing::ExitedWithCode(TCSI::kAssertionExitCode), "CMyTimerFactory.cpp");
}

TEST_F(RealTick, TimersTickOnTheirReceiversFrameworkThreads)
{
    FwThread* first = makeThread("FST", kNormal);
    FwThread* second = makeThread("SND", msgitest::kAboveNormal);
    msgitest::Log log;
    auto cyclic = makeOn<TimeoutLogger>(first, &log, "cyclic");
    auto oneShot = makeOn<TimeoutLogger>(second, &log, "one-shot");
    ASSERT_TRUE(runOn(first, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));

    std::int64_t started = 0;
    OSSI::getTimeStamp(started);
    std::int64_t expired = 0;
    oneShot->then = [&expired](TimeoutLogger&) { OSSI::getTimeStamp(expired); };
    ASSERT_TRUE(runOn(second, [&] { oneShot->startTimeout(30); }));
    ASSERT_TRUE(runOn(first, [&] { cyclic->startCyclicTimer(10); }));

    ASSERT_TRUE(log.waitForCount(5));
    ASSERT_TRUE(runOn(first, [&] { cyclic->stopTimer(); }));
    ASSERT_TRUE(runOn(second, [] {})); // the one-shot's handler has returned, if it ran
    std::size_t cyclicCount = 0;
    std::size_t oneShotCount = 0;
    for (const msgitest::Entry& entry : log.entries()) {
        SCOPED_TRACE(entry.receiver);
        if (entry.receiver == "cyclic") {
            ++cyclicCount;
            EXPECT_EQ(entry.osThreadId, first->getOsThreadId());
        } else {
            ++oneShotCount;
            EXPECT_EQ(entry.osThreadId, second->getOsThreadId());
        }
    }
    EXPECT_GE(cyclicCount, 3u);
    // The one-shot's 3 ticks take at least 20 ms, however the first tick falls; it may still
    // be running when the cyclic timer has had its five.
    if (oneShotCount == 0) {
        ASSERT_TRUE(log.waitForCount(cyclicCount + 1));
        ASSERT_TRUE(runOn(second, [] {}));
    }
    EXPECT_EQ(log.size(), cyclicCount + 1) << "the one-shot timer expired once";
    EXPECT_GE(OSSI::getElapsedMicroseconds(started, expired), 20000);
    EXPECT_GE(cyclic->lastLatency, 0);
}

} // namespace
