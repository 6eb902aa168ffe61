// The shaft's measured speed: the increments moved between two measurements (turns counted by
// the window "MMP_SpeedMeasuring") over the time measured between them, every fourth 200 ms tick.
#include "drives/UMS/tests/WindowTestSupport.h"

#include "drives/UMS/CSpeedMeasuring.h"
#include "drives/UMS/ISpeedMeasureCB.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwState.h"

#include <gtest/gtest.h>

namespace {

// The high-resolution counter (µs), moved on with the manual tick.
std::atomic<std::int64_t> g_speedTestNow{1000000};

class SpeedRecorder : public UMS::ISpeedMeasureCB {
public:
    void onSpeedMeasured(std::int32_t rpm) override
    {
        std::lock_guard lock(m_mutex);
        m_speeds.push_back(rpm);
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_speeds, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_speeds;
};

class SpeedMeasuring : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_clock = OSSI::detail::g_serviceFunctions.getTimeStamp;
        OSSI::detail::g_serviceFunctions.getTimeStamp = [](std::int64_t& stamp) { stamp = g_speedTestNow.load(); };
        turning.value = 100;
        makeManager(windowtest::systemWindows());
        onDrive([&] { measuring = std::make_unique<UMS::CSpeedMeasuring>(500, &speeds, drive); });
    }
    void TearDown() override
    {
        onDrive([&] { measuring.reset(); });
        OSSI::detail::g_serviceFunctions.getTimeStamp = m_clock;
        WindowFixture::TearDown();
    }
    // Advances machine time and the counter together, 10 ms a tick.
    void advance(std::uint32_t ticks)
    {
        for (std::uint32_t i = 0; i < ticks; ++i) {
            g_speedTestNow += 10000;
            tick(1);
            ASSERT_TRUE(drain(drive, 2));
        }
    }

    SpeedRecorder speeds;
    std::unique_ptr<UMS::CSpeedMeasuring> measuring;

private:
    void (*m_clock)(std::int64_t&) = nullptr;
};

TEST_F(SpeedMeasuring, EachMeasurementGivesTheIncrementsMovedOverTheTimeBetween)
{
    struct Case {
        const char* what;
        std::int32_t increments; // moved forward during the 800 ms, 144 a turn
        std::int32_t turning;    // what the speed input reads
        std::vector<std::int32_t> want;
    };
    const Case cases[] = {
        {"one turn in 800 ms", 144, 100, {75}},
        {"a true 1100 rpm", 2112, 1100, {1100}},
        {"5001 rpm: a fault, dropped", 9602, 5001, {}},
        {"the shaft stands", 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turning.value = c.turning;
        turn(c.increments);
        advance(80);
        EXPECT_EQ(speeds.take(), c.want);
    }
    EXPECT_EQ(countLines("Wrong Speed value: 1100"), 1u);
    EXPECT_EQ(countLines("Drehzahl=1100 rpm (iterations: 2112 measuretime: 800000"), 1u);
}

TEST_F(SpeedMeasuring, AReversalBetweenTwoMeasurementsGivesNoSpeed)
{
    turn(144);
    advance(80);
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{75}));
    abDirection.value = 0; // backward now
    turn(-100);
    advance(80);
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{0}));
}

// The statechart, once started: the state measure measures each time its measuring time runs out
// and is entered again, beside the timer's own measurements (every 800 ms); toStop ends it.
TEST_F(SpeedMeasuring, TheStartedStatechartMeasuresAtEachTimeoutUntilToStop)
{
    const auto completed = [this] {
        bool done = false;
        onDrive([&] { done = measuring->getRootState()->isCompleted(); });
        return done;
    };
    onDrive([&] { EXPECT_TRUE(measuring->startBehavior()); });
    EXPECT_FALSE(completed());

    turn(144);
    advance(49);
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{}));
    advance(1); // 500 ms: one turn in 500 ms
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{120}));
    turn(72);
    advance(30); // 800 ms: the timer's measurement, half a turn in 300 ms
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{100}));
    turn(36);
    advance(20); // 1000 ms: measure was entered again and times out again
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{75}));

    onDrive([&] {
        UMS::toStop_CSpeedMeasuring_Event stop;
        EXPECT_EQ(measuring->consumeTrigger(&stop), FwReactive::kConsumed);
    });
    EXPECT_TRUE(completed());
    turn(144);
    advance(59); // 1590 ms: no timeout at 1500 any more
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{}));
    advance(1); // 1600 ms: only the timer measures on, one turn since 1000 ms
    EXPECT_EQ(speeds.take(), (std::vector<std::int32_t>{100}));
    EXPECT_TRUE(completed());
}

TEST_F(SpeedMeasuring, StartingTheStatechartOnTheDefaultThreadIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            measuring->FwReactive::setThread(FwDefaultThread::instance(true), false);
            measuring->startBehavior();
        },
        "Assertion failed");
}

} // namespace
