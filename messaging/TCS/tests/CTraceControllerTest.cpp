// The trace controller's statechart on a manual tick: it waits 2000 ms for a monitor and counts
// as connected meanwhile, then writes to the console; a monitor command connects it at once; a
// lost connection takes it back to the console with the observables at their start levels.
#include "messaging/TCS/tests/TcsTestSupport.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCS/TcsEvents.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

using State = TCS::CTraceController::State;
using tcstest::ControllerFixture;

// Runs its function when the scope ends, however it ends: a failed ASSERT returns early.
template <class Function>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Function function) : m_function(std::move(function)) {}
    ~AtScopeEnd() { m_function(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Function m_function;
};

class TraceController : public ControllerFixture {
protected:
    // A test that stopped on a failed assertion while it held the thread lets it go here: the
    // framework's end waits for the thread, and a joinable std::thread must not be destroyed.
    void TearDown() override
    {
        if (m_hold.joinable()) {
            releaseThread();
        }
        ControllerFixture::TearDown();
    }

    // Keeps the controller's thread busy until release, so that events stay queued.
    void holdThread()
    {
        m_hold = std::thread([this] {
            bustest::runOn(thread, [this] {
                std::unique_lock lock(m_mutex);
                m_holding = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_release; });
            });
        });
        std::unique_lock lock(m_mutex);
        ASSERT_TRUE(m_changed.wait_for(lock, kvdtest::kWaitBound, [this] { return m_holding; }));
    }
    void releaseThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_changed.notify_all();
        m_hold.join();
        settle();
    }

private:
    std::thread m_hold;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_release = false;
};

TEST_F(TraceController, EntersDisconnectedTwoSecondsAfterItsStartWithoutAMonitor)
{
    TCSI::CTraceObservable started("TCSTEST_STARTED");
    TCSI::CTraceObservable changed("TCSTEST_CHANGED");
    startController({{"TCSTEST_STARTED", TCSI::kTraceInfo}});
    EXPECT_EQ(controller->getState(), State::NewStarting);
    EXPECT_TRUE(controller->isConnected()) << "records go to the trace port while it waits";
    changed.setLevel(TCSI::kTraceInfo);
    started.setLevel(TCSI::kTraceError);

    advanceMs(1990);
    EXPECT_EQ(controller->getState(), State::NewStarting);
    advanceMs(20);
    EXPECT_EQ(controller->getState(), State::Disconnected);
    EXPECT_FALSE(controller->isConnected()) << "records go to the console now";
    EXPECT_EQ(changed.getLevel(), TCSI::kTraceWarning) << "back to its default";
    EXPECT_FALSE(changed.isEnabled(TCSI::kTraceInfo));
    EXPECT_EQ(started.getLevel(), TCSI::kTraceInfo) << "the start level holds for the run";

    auto before = std::chrono::steady_clock::now();
    controller->waitForCompletion();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500))
        << "the start-up's wait ends when the controller has given up on the monitor";
    EXPECT_EQ(tracePort->takeSentMessages().size(), 0u);
}

// --monitor-wait 0: the start waits for no monitor, and no tick either; a negative wait is no
// wait as well, never one without end.
class TraceControllerWithoutMonitorWait : public TraceController, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(TraceControllerWithoutMonitorWait, EntersDisconnectedWithoutATick)
{
    TCSI::CTraceObservable started("TCSTEST_STARTED");
    startController({{"TCSTEST_STARTED", TCSI::kTraceInfo}}, GetParam());
    ASSERT_EQ(controller->getState(), State::Disconnected);
    EXPECT_EQ(started.getLevel(), TCSI::kTraceInfo) << "the start level holds for the run";
    auto before = std::chrono::steady_clock::now();
    controller->waitForCompletion();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));

    monitorSends({TCS::kCommandResetLevels});
    EXPECT_EQ(controller->getState(), State::Connected) << "a monitor that comes later still connects";
}

INSTANTIATE_TEST_SUITE_P(ZeroOrNegative, TraceControllerWithoutMonitorWait, ::testing::Values(0, -1, -2000));

// A console that keeps the controller's thread inside its first write until released.
class HeldConsole : public TCSI::CStdOutWriter::ISink {
public:
    void write(const char* data, std::size_t length) override
    {
        std::unique_lock lock(m_mutex);
        m_text.append(data, length);
        m_writing = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    bool waitUntilWriting()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [this] { return m_writing; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    std::string text()
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_text;
    bool m_writing = false;
    bool m_released = false;
};

// The controller is in Disconnected from the start of its entry, so that the records kept from
// the start go to the console, but it signals completion only once they are written. On a loaded
// host the start-up's first 2000 ms may end in between: the start-up then waits once more instead
// of going on while the kept records are still being written. The flag's wait runs on the host's
// clock, so this test takes those 2000 ms in real time.
TEST_F(TraceController, TheStartUpWaitsWhileTheRecordsKeptFromTheStartAreWritten)
{
    TCSI::CTraceObservable early("TCSTEST_EARLY");
    TCSI::setTraceController(nullptr);
    early.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)->writeCString("kept before the controller");
    HeldConsole console;
    TCSI::CStdOutWriter::ISink* previous = TCSI::CStdOutWriter::setSink(&console);
    std::atomic<bool> returned{false};
    std::thread startUp;
    // However the test ends: the controller's thread gets out of its write, the start-up's wait
    // (bounded) is joined and the console is put back.
    const AtScopeEnd cleanUp([&] {
        console.release();
        if (startUp.joinable()) {
            startUp.join();
        }
        TCSI::CStdOutWriter::setSink(previous);
    });
    startController();
    startUp = std::thread([&] {
        controller->waitForCompletion();
        returned = true;
    });
    for (int tick = 0; tick < 201; ++tick) {
        s_ticks.tick(); // the controller's thread is held below: no settling
    }
    ASSERT_TRUE(console.waitUntilWriting());
    EXPECT_EQ(controller->getState(), State::Disconnected);
    EXPECT_FALSE(kvdtest::waitUntil([&] { return returned.load(); }, std::chrono::milliseconds(2500)))
        << "the start-up went on while the kept records were being written";

    console.release();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return returned.load(); }));
    startUp.join();
    settle();
    TCSI::CStdOutWriter::setSink(previous);
    EXPECT_NE(console.text().find("TCSTEST_EARLY/Error/Default> start-up: kept before the controller"),
              std::string::npos)
        << console.text();
}

TEST_F(TraceController, AMonitorCommandWithinTheWaitConnectsAtOnceAndCancelsTheTimeout)
{
    startController();
    advanceMs(1000);
    monitorSends({TCS::kCommandResetLevels});
    EXPECT_EQ(controller->getState(), State::Connected);
    advanceMs(3000);
    EXPECT_EQ(controller->getState(), State::Connected) << "the wait for a monitor is over";
    EXPECT_TRUE(controller->isConnected());
}

TEST_F(TraceController, AMonitorCommandAfterTheWaitConnectsToo)
{
    startController();
    advanceMs(2010);
    ASSERT_EQ(controller->getState(), State::Disconnected);
    monitorSends({TCS::kCommandResetLevels});
    EXPECT_EQ(controller->getState(), State::Connected);
}

TEST_F(TraceController, ALostConnectionReturnsToTheConsoleWithTheStartLevels)
{
    TCSI::CTraceObservable observable("TCSTEST_LOST");
    TCSI::CTraceObservable started("TCSTEST_START");
    startController({{"TCSTEST_START", TCSI::kTraceError}});
    tracePort->failConnection(); // while it waits for a monitor: dropped
    settle();
    EXPECT_EQ(controller->getState(), State::NewStarting);

    connect();
    monitorSends({TCS::kCommandSetAllLevels, TCSI::kTraceInfo});
    EXPECT_EQ(observable.getLevel(), TCSI::kTraceInfo);
    monitorPort->failConnection();
    settle();
    EXPECT_EQ(controller->getState(), State::Disconnected);
    EXPECT_EQ(observable.getLevel(), TCSI::kTraceWarning);
    EXPECT_EQ(started.getLevel(), TCSI::kTraceError);

    connect();
    tracePort->failConnection(); // either port's failure counts
    settle();
    EXPECT_EQ(controller->getState(), State::Disconnected);
}

TEST_F(TraceController, TraceWritersAreNullWhileDisconnectedOrWhileAFailureWaits)
{
    startController();
    connect();
    controller->createTraceWriter()->writeULong(1);
    EXPECT_EQ(tracePort->takeSentMessages().size(), 1u);

    holdThread(); // the failures stay queued
    for (int i = 0; i < 11; ++i) {
        tracePort->failConnection();
    }
    EXPECT_EQ(TCS::evTCSConnectionFailed::getPendingCount(), TCS::CTraceController::kMaxPendingConnectionFailures)
        << "the eleventh failure is dropped";
    EXPECT_TRUE(controller->isConnected());
    controller->createTraceWriter()->writeULong(2);
    EXPECT_TRUE(tracePort->takeSentMessages().empty()) << "a failing link gets no records";
    releaseThread();
    EXPECT_EQ(TCS::evTCSConnectionFailed::getPendingCount(), 0u);
    EXPECT_EQ(controller->getState(), State::Disconnected);
    controller->createTraceWriter()->writeULong(3);
    EXPECT_TRUE(tracePort->takeSentMessages().empty());
}

TEST_F(TraceController, OneReportAtATimeAndTheReportIsInTheLogWhenItReturns)
{
    startController();
    advanceMs(2010); // no monitor
    holdThread();
    std::atomic<bool> firstReturned{false};
    std::thread first([&] {
        controller->onAssertionFailed(11, "first.cpp", 1);
        firstReturned = true;
    });
    ASSERT_TRUE(kvdtest::waitUntil([] { return TCS::evTCSAssertionFailed::getPool().getUsedCount() == 1; }));
    controller->onAssertionFailed(22, "second.cpp", 2); // returns at once: a report is under way
    EXPECT_FALSE(firstReturned.load()) << "the first waits for its report";
    releaseThread();
    first.join();

    std::vector<TCSI::CLogEntry> entries;
    controller->logSnapshot(entries);
    entries = tcstest::tcsEntriesOf(entries);
    ASSERT_EQ(entries.size(), 2u) << "the sync record and the first report only";
    EXPECT_TRUE(tcstest::isStamped(entries[1].getText(), "Assertion failed! (first.cpp:1)")) << entries[1].getText();
    controller->onAssertionFailed(33, "third.cpp", 3);
    entries.clear();
    controller->logSnapshot(entries);
    entries = tcstest::tcsEntriesOf(entries);
    ASSERT_EQ(entries.size(), 3u) << "the next report is made again";
}

// The services' clock, set by the test.
OSSI::TimeValue g_now;
void fakeCurrentTime(OSSI::TimeValue& time)
{
    time = g_now;
}

TEST_F(TraceController, TimeIsCountedInSecondsAndMillisecondsFromTheCreation)
{
    auto realClock = OSSI::detail::g_serviceFunctions.getCurrentTime;
    OSSI::detail::g_serviceFunctions.getCurrentTime = &fakeCurrentTime;
    g_now = {999999, 100}; // 100.999999 s
    startController();
    struct Case {
        OSSI::TimeValue now;
        std::int32_t seconds, milliseconds;
    };
    const Case cases[] = {
        {{345599, 113}, 12, 345}, // 12.3456 s after
        {{999999, 100}, 0, 0},
        {{0, 101}, 0, 0}, // 1 us
        {{998999, 101}, 0, 999},
    };
    for (const Case& c : cases) {
        g_now = c.now;
        std::int32_t seconds = -1;
        std::int32_t milliseconds = -1;
        controller->getTime(seconds, milliseconds);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(milliseconds, c.milliseconds);
    }
    OSSI::detail::g_serviceFunctions.getCurrentTime = realClock;
}

} // namespace
