// The shaft's measured speed: the increments moved between two measurements (turns counted by
// the window "MMP_SpeedMeasuring") over the time measured between them, every fourth 200 ms tick.
#include "drives/UMS/tests/WindowTestSupport.h"

#include "drives/UMS/CSpeedMeasuring.h"
#include "drives/UMS/ISpeedMeasureCB.h"
#include "framework/OSSI/IOSServiceMGR.h"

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

} // namespace
