// The drive's speed ramp on the manual tick: its values, one every 20 ms after the first, which
// is written at once; a ramp below 100 rpm runs down to 0; a stop leaves the last value; a new
// start during a ramp goes on from the new start with the new step.
#include "drives/UMS/CSpeedRamp.h"
#include "drives/UMS/tests/DriveTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// (tick, speed): each reference speed the ramp wrote, with the 10 ms tick at which it came.
using RampSteps = std::vector<std::pair<std::uint32_t, std::int32_t>>;

class SpeedRamp : public drivetest::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        makeDrive();
    }

    void startRamp(std::int32_t from, std::int32_t to, std::int32_t step)
    {
        m_tick = 0;
        onDrive([&] {
            drive->setReferenceSpeed(-1);
            drive->getSpeedRamp()->startRamp(from, to, step);
        });
        record(0);
    }
    // Ticks count times, recording every new reference speed.
    void run(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            advance(1);
            record(++m_tick);
        }
    }
    bool running()
    {
        bool value = false;
        std::int32_t current = -7;
        onDrive([&] { value = drive->getSpeedRamp()->getCurrentSpeed(current); });
        EXPECT_EQ(value, current != -7);
        return value;
    }

    RampSteps steps;

private:
    void record(std::uint32_t tick)
    {
        std::int32_t speed = 0;
        onDrive([&] { speed = drive->getReferenceSpeed(); });
        if (speed != -1 && (steps.empty() || steps.back().second != speed)) {
            steps.emplace_back(tick, speed);
        }
    }
    std::uint32_t m_tick = 0;
};

TEST_F(SpeedRamp, WritesOneStepEvery20MsAfterTheFirstAndEndsAtTheTarget)
{
    struct Case {
        const char* what;
        std::int32_t from, to, step;
        RampSteps want;
    };
    const Case cases[] = {
        {"below 100 rpm: no ramp", 0, 50, 50, {{0, 50}}},
        {"up from the minimum ramp speed",
         0,
         500,
         50,
         {{0, 150}, {2, 200}, {4, 250}, {6, 300}, {8, 350}, {10, 400}, {12, 450}, {14, 500}}},
        {"down below 100 rpm runs to 0", 500, 50, 100, {{0, 400}, {2, 300}, {4, 200}, {6, 100}, {8, 0}}},
        {"a step beyond the target ends on it", 100, 230, 100, {{0, 200}, {2, 230}}},
        {"equal start and target", 300, 300, 50, {{0, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.clear();
        startRamp(c.from, c.to, c.step);
        run(20);
        EXPECT_EQ(steps, c.want);
        EXPECT_FALSE(running()) << "the ramp ended";
    }
}

TEST_F(SpeedRamp, AStopLeavesTheLastValueAndANewStartGoesOnFromItsStartWithItsStep)
{
    startRamp(0, 500, 50);
    run(4);
    EXPECT_TRUE(running());
    onDrive([&] { drive->getSpeedRamp()->stopRamp(); });
    run(10);
    EXPECT_EQ(steps, (RampSteps{{0, 150}, {2, 200}, {4, 250}}));
    EXPECT_FALSE(running());

    steps.clear();
    startRamp(0, 1000, 100);
    run(4);
    // A new start while the ramp runs: no value at once; the running timer goes on from the new
    // start towards the new target with the new step.
    onDrive([&] { drive->getSpeedRamp()->startRamp(600, 300, 50); });
    run(20);
    EXPECT_EQ(
        steps,
        (RampSteps{{0, 200}, {2, 300}, {4, 400}, {6, 550}, {8, 500}, {10, 450}, {12, 400}, {14, 350}, {16, 300}}));
}

} // namespace
