// The drive's brake PWM and brake observer on the manual tick: the duty cycle's on and off ticks
// and the brake time they report, 100 percent as a plain on and off, the overheat report once,
// repeated on drive-state messages and cleared when the window's sum falls, and the window: the
// default one until a configuration is read, then sized from it within bounds.
#include "drives/UMS/CBrakeObserver.h"
#include "drives/UMS/CBrakePWM.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// (tick, value) of each write to the brake output.
using BrakeWrites = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

std::string brakeObserverConfig(std::int32_t maxBrakeTimeMs, std::int32_t observingTimeS)
{
    return "<MaxBrakeTimeMs>" + std::to_string(maxBrakeTimeMs) + " </MaxBrakeTimeMs><ObservingTimeS>" +
           std::to_string(observingTimeS) + " </ObservingTimeS><Log>0 </Log>";
}

std::string configWithBrakeObserver(std::int32_t maxBrakeTimeMs, std::int32_t observingTimeS)
{
    return drivetest::driveConfiguration("<MaxSpeed>1100 </MaxSpeed>",
                                         "<InUse>0 </InUse><TimeoutMs>50 </TimeoutMs>"
                                         "<TimeoutHammerMs>3000 </TimeoutHammerMs>",
                                         brakeObserverConfig(maxBrakeTimeMs, observingTimeS));
}

class Brake : public drivetest::DriveFixture {
protected:
    // Ticks count times and records the brake writes of each tick.
    BrakeWrites run(std::uint32_t count)
    {
        BrakeWrites writes;
        for (const std::uint32_t value : brake.take()) {
            writes.emplace_back(0, value);
        }
        for (std::uint32_t i = 1; i <= count; ++i) {
            advance(1);
            for (const std::uint32_t value : brake.take()) {
                writes.emplace_back(i, value);
            }
        }
        return writes;
    }
    std::int32_t brakeTime()
    {
        std::int32_t value = 0;
        onDrive([&] { value = drive->getBrakeObserver()->getBrakeTime(); });
        return value;
    }
    void sendDriveState()
    {
        onDrive([] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
        ASSERT_TRUE(drain(thread));
    }
};

TEST_F(Brake, ADutyBelow100PercentPulsesTheBrakeAndReportsItsOnTime)
{
    makeDrive();
    brake.take();
    onDrive([&] { drive->getBrakePWM()->startBrake(30); });
    // 30 percent: 4 ticks on, 8 ticks off.
    EXPECT_EQ(run(30), (BrakeWrites{{0, 1}, {4, 0}, {12, 1}, {16, 0}, {24, 1}, {28, 0}}));

    onDrive([&] { drive->getBrakePWM()->stopBrake(); });
    EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{})) << "stopped in an off phase: nothing written";
    advance(70); // the observation tick, 1 s after the drive was made
    EXPECT_EQ(brakeTime(), 3 * 40);
}

TEST_F(Brake, FullBrakingHoldsTheBrakeUntilStoppedAndReportsNoTime)
{
    makeDrive();
    brake.take();
    onDrive([&] { drive->getBrakePWM()->startBrake(100); });
    EXPECT_EQ(run(150), (BrakeWrites{{0, 1}}));
    onDrive([&] {
        EXPECT_TRUE(drive->getBrakePWM()->isBraking());
        drive->getBrakePWM()->stopBrake();
    });
    EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{0}));
    // The duty cycle never counts at 100 percent, so the observer sees none of it.
    EXPECT_EQ(brakeTime(), 0);
}

TEST_F(Brake, AnOverheatIsReportedOnceRepeatedOnDriveStatesAndClearedWhenTheSumFalls)
{
    makeDrive(configWithBrakeObserver(50, 3));
    const std::string report = "Main Motor Blocked: Brake Overheat";
    onDrive([&] { drive->getBrakeObserver()->addBrakeTime(60); });
    advance(100);
    EXPECT_EQ(countLines(report), 1u);
    EXPECT_EQ(brakeTime(), 60);
    advance(100);
    EXPECT_EQ(countLines(report), 1u) << "once while it stays above the limit";

    sendDriveState();
    sendDriveState();
    EXPECT_EQ(countLines(report), 3u) << "each drive state repeats it";

    advance(200); // the bucket of the 60 ms has left the three-second window
    onDrive([&] { EXPECT_FALSE(drive->getBrakeObserver()->isOverheated()); });
    EXPECT_EQ(brakeTime(), 0);
    sendDriveState();
    EXPECT_EQ(countLines(report), 3u);

    onDrive([&] { drive->getBrakeObserver()->addBrakeTime(50); });
    advance(100);
    EXPECT_EQ(countLines(report), 3u) << "the limit itself is no overheat";
}

TEST_F(Brake, BeforeAConfigurationIsReadTheObserverWatchesTheDefaultWindow)
{
    // The observation timer runs from the observer's construction on, configured or not.
    registerPoints();
    ASSERT_TRUE(runOn(thread, [&] {
        drive = std::make_unique<UMS::CDrive>(thread);
        drive->resolveRelations();
        EXPECT_EQ(drive->getBrakeObserver()->getWindowLength(), 1000u);
        drive->getBrakeObserver()->addBrakeTime(10);
    }));
    advance(1000);
    EXPECT_EQ(brakeTime(), 10);
}

TEST_F(Brake, TheWindowIsSizedFromItsConfigurationWithinBounds)
{
    struct Case {
        std::int32_t observingTimeS;
        std::size_t window;
        bool error;
    };
    const Case cases[] = {
        {3, 3, false}, {1000, 1000, false}, {2000, 2000, false}, // more than the 1000 buckets made at construction
        {0, 1, true},  {-5, 1, true},       {100000, 86400, true},
    };
    makeDrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.observingTimeS);
        traces.take();
        onDrive([&] {
            UMS::CDrive::CBrakeObserver& observer = *drive->getBrakeObserver();
            const std::string form = "<root><UMS_CBrakeObserver>" + brakeObserverConfig(30000, c.observingTimeS) +
                                     "</UMS_CBrakeObserver></root>";
            EXPECT_TRUE(cmditest::readScriptForm(observer, form));
            EXPECT_EQ(observer.getWindowLength(), c.window);
        });
        EXPECT_EQ(countLines("ObservingTimeS " + std::to_string(c.observingTimeS) + " out of 1..86400"),
                  c.error ? 1u : 0u);
    }
    // The window is read whole at every tick.
    onDrive([&] { drive->getBrakeObserver()->addBrakeTime(10); });
    advance(100);
    EXPECT_EQ(brakeTime(), 10);
}

} // namespace
