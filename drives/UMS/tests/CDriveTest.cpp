// The main motor's drive on the manual tick over a motor-and-encoder double: the DAC law with the
// factory calibration, how a request is carried out (start, ramp, brake into the band, stop with
// the brake, the timed direction change), the hammer watch, the configuration and the
// initialisation's failures.
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CBrakePWM.h"
#include "drives/UMS/tests/DriveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using drivetest::DriveFixture;

// The motor is a set of doubles: the outputs record what is written to them, and speed.rpm is what
// the drive measures. Nothing links the two, so a test has to set the measured speed itself
// whenever the drive is meant to see the motor follow.
class Drive : public DriveFixture {
protected:
    // Asking for a value is not free of effects: calcValueDAC also switches
    // "doLowSpeedHighCurrent", as the first test shows. The set-point output is not written by it.
    std::int32_t dacOf(std::uint32_t rpm)
    {
        std::int32_t value = 0;
        onDrive([&] { value = drive->calcValueDAC(rpm); });
        return value;
    }
    // Runs the drive forward at the speed without a ramp, the measured speed following.
    void runAt(std::int32_t rpm)
    {
        setSpeed(rpm);
        // The measured speed is a magnitude, so a backward run at -200 reads 200. It is set after
        // the request, which therefore still sees the speed from before.
        speed.rpm = rpm < 0 ? -rpm : rpm;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(state(), "noHammer");
    }
};

TEST_F(Drive, TheDacLawFollowsTheCalibrationAndMarksTheLowSpeedRange)
{
    makeDrive();
    struct Case {
        std::uint32_t rpm;
        std::int32_t dac;
        std::int64_t lowSpeedMark; // last value of "doLowSpeedHighCurrent"; -1 untouched
    };
    // The order of the cases matters for the write list checked at the end: first the low speeds,
    // then those from 100 rpm up, so the mark changes once in each direction.
    const Case cases[] = {
        {55, 3070, 1},    {54, 3070, 1},    // -50 / 1630 truncates to 0
        {10, 3068, 1},                      // (-4500 + 50) / 1630 = -2, toward zero
        {80, 3071, 1},                      // (2500 + 50) / 1630 = 1
        {100, 5500, 0},                     // the offset over the divisor
        {600, 31750, 0},                    // (500 * 525 + 55000) / 10
        {1100, 58000, 0}, {1200, 58000, 0}, // "MaxSpeed" clamps the calculation
        {0, 0, 0},                          // 0 leaves the mark as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        EXPECT_EQ(dacOf(c.rpm), c.dac);
        EXPECT_EQ(lowSpeed.last(), c.lowSpeedMark);
    }
    // The leading 0 is there before the first calculation. The four low-speed cases add a single 1
    // and the later ones a single 0, so the output is written on a change, not on each
    // calculation.
    EXPECT_EQ(lowSpeed.values(), (std::vector<std::uint32_t>{0, 1, 0})) << "set once, released once";
}

TEST_F(Drive, ADacValueBeyondTheOutputsRangeIsClampedWithAnError)
{
    // The range ends below the 58000 that 1100 rpm gives, so the clamp has to act.
    dac.setRangeMax(40000);
    makeDrive();
    setSpeed(1100);
    EXPECT_EQ(dac.last(), 40000);
    // The drive keeps the calculated value; the clamp applies to what goes to the output.
    onDrive([&] { EXPECT_EQ(drive->getSpeedDac(), 58000); });
    EXPECT_EQ(countLines("valueDAC 58000 above the range of aoMainMotor, clamped to 40000"), 1u);

    // A calibration that gives a negative value is an error too, and writes 0.
    onDrive([&] { drivetest::addFactoryCalibration(*drive, 525, 10, 55000, 1); });
    // The low range now starts from 1 instead of 3070, so 10 rpm gives 1 - 2 = -1. The new
    // calibration takes effect with this request, on a drive that already exists.
    setSpeed(10);
    EXPECT_EQ(dac.last(), 0);
    EXPECT_EQ(countLines("Calculation Error valueDAC"), 1u);
}

TEST_F(Drive, ARequestStartsAcceleratesAndStopsTheMotorWithTheBrake)
{
    makeDrive();
    EXPECT_EQ(direction.values(), (std::vector<std::uint32_t>{1})) << "forward from the initialisation";

    setSpeed(0);
    EXPECT_EQ(state(), "stopped");
    EXPECT_EQ(countLines("toStopDrive"), 1u) << "traced although the stopped drive ignores it";
    // Neither the initialisation nor a stop of a stopped drive writes the set-point.
    EXPECT_TRUE(dac.values().empty());

    setSpeed(300);
    EXPECT_EQ(state(), "noHammer");
    // The start releases the brake, and this is the first write to it since the drive was made.
    EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{0}));
    // (200 * 525 + 55000) / 10 = 16000, written once because no ramp was asked for.
    EXPECT_EQ(dac.take(), (std::vector<std::uint32_t>{static_cast<std::uint32_t>(dacOf(300))}));

    speed.rpm = 300;
    setSpeed(500, 50); // a ramp from 300
    advance(10);
    onDrive([&] { EXPECT_EQ(drive->getReferenceSpeed(), 500); });
    // The measured speed still reads 300 here, so getActualSpeed gives the speed the drive has
    // commanded, not the one it measures.
    onDrive([&] { EXPECT_EQ(drive->getActualSpeed(), 500u); });

    setSpeed(0);
    EXPECT_EQ(state(), "stopped");
    // The brake stays on after the stop; the next start releases it.
    EXPECT_EQ(brake.last(), 1);
    EXPECT_EQ(dac.last(), 0);
}

TEST_F(Drive, ASlowerRequestWithoutRampBrakesUntilTheMeasuredSpeedIsWithinTheBand)
{
    makeDrive();
    runAt(500);
    brake.take();
    setSpeed(200);
    EXPECT_EQ(state(), "braking");
    EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{1})) << "100 percent: on at once";
    // The set-point of the new speed is written at once, while the brake is still on, so no
    // further request is needed when the braking ends.
    EXPECT_EQ(dac.last(), dacOf(200));

    speed.rpm = 221; // above 200 + 10 %
    advance(5);
    EXPECT_EQ(state(), "braking");
    EXPECT_TRUE(brake.take().empty()) << "no pulsing at 100 percent";

    // 200 + 10 % = 220: the upper edge belongs to the band, and one tick is enough for the drive
    // to notice.
    speed.rpm = 220;
    advance(1);
    EXPECT_EQ(state(), "noHammer");
    EXPECT_EQ(brake.last(), 0);
}

// The request repeats the actual speed without a ramp: only a measured speed above the band brakes.
TEST_F(Drive, TheSameSpeedAgainBrakesOnlyAboveTheToleranceBand)
{
    struct Case {
        std::int32_t measured;
        const char* state;
        const char* trace;
    };
    // 10 % above 300 is 330, which still counts as within the band; 331 is the first value that
    // brakes. The trace texts are the drive's own and must match it letter for letter.
    const Case cases[] = {
        {330, "noHammer", "nicht bremsen!?"},
        {331, "braking", "bremsen!"},
    };
    makeDrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        runAt(300);
        speed.rpm = c.measured;
        traces.take();
        setSpeed(300);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(countLines(c.trace), 1u);
        // Brings the measured speed back into the band and gives the drive a tick to leave
        // "braking", since runAt expects "noHammer" in the next pass.
        speed.rpm = 300;
        advance(1);
    }
}

TEST_F(Drive, TheHammerWatchNeedsAForwardRequestOfAtLeast100Rpm)
{
    makeDrive();
    struct Case {
        std::int32_t rpm;
        bool watch;
    };
    // 99 and 100 sit on either side of the threshold. -200 is fast enough but backward, so the
    // sign decides before the magnitude.
    const Case cases[] = {{99, false}, {100, true}, {1100, true}, {-200, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        setSpeed(c.rpm);
        // No tick has passed since the request: the watch follows the request itself, even while
        // -200 has yet to go through its direction change.
        onDrive([&] { EXPECT_EQ(drive->isHammerWatch(), c.watch); });
    }
}

TEST_F(Drive, MaxSpeedClampsTheDacButNotTheTarget)
{
    makeDrive();
    setSpeed(1500);
    onDrive([&] {
        // Both speeds keep the requested 1500; the limit enters where the DAC value is calculated,
        // which gives the 58000 of 1100 rpm.
        EXPECT_EQ(drive->getTargetSpeed(), 1500u);
        EXPECT_EQ(drive->getActualSpeed(), 1500u);
    });
    EXPECT_EQ(dac.last(), dacOf(1100));
}

TEST_F(Drive, AReversalRunsTheTimedBrakeSequenceBeforeTheNewSpeed)
{
    // Tells makeDrive to register the I/O points, which must happen in the first pass alone
    // because they stay registered for the second.
    bool first = true;
    for (bool brakeAtChange : {false, true}) {
        SCOPED_TRACE(brakeAtChange);
        onDrive([&] { drive.reset(); });
        makeDrive(drivetest::driveConfiguration("<MaxSpeed>1100 </MaxSpeed>",
                                                "<InUse>0 </InUse><TimeoutMs>50 </TimeoutMs>"
                                                "<TimeoutHammerMs>3000 </TimeoutHammerMs>",
                                                "<MaxBrakeTimeMs>30000 </MaxBrakeTimeMs><ObservingTimeS>1000 "
                                                "</ObservingTimeS><Log>0 </Log>",
                                                brakeAtChange),
                  first);
        first = false;
        runAt(300);
        brake.take();
        dac.take();
        direction.take();

        // The change takes 10 + 15 + 5 = 30 ticks. The set-point is 0 throughout, and the
        // direction output switches at tick 10 together with the brake going on. The configured
        // flag alters just the first phase: the brake is on there with it and released without it.
        setSpeed(-200);
        EXPECT_EQ(state(), "preChangeDir");
        EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{brakeAtChange ? 1u : 0u}));
        EXPECT_EQ(dac.take(), (std::vector<std::uint32_t>{0}));
        advance(9);
        EXPECT_EQ(state(), "preChangeDir");
        advance(1);
        EXPECT_EQ(state(), "changeDir") << "after 100 ms";
        EXPECT_EQ(direction.take(), (std::vector<std::uint32_t>{0}));
        // This write comes with the flag set as well, although the brake is then already on.
        EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{1}));
        advance(14);
        EXPECT_EQ(state(), "changeDir");
        advance(1);
        EXPECT_EQ(state(), "postChangeDir") << "after 150 ms more";
        EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{0}));
        EXPECT_EQ(dac.take(), (std::vector<std::uint32_t>{0}));
        advance(4);
        EXPECT_EQ(state(), "postChangeDir");
        advance(1);
        EXPECT_EQ(state(), "noHammer") << "after 50 ms more: running";
        EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{0})) << "reset speed";
        // The DAC value carries no sign: 200 rpm backward gives (100 * 525 + 55000) / 10 = 10750,
        // and the direction output does the rest.
        EXPECT_EQ(dac.last(), dacOf(200));
        EXPECT_EQ(countLines("Reset Speed 200"), 1u);
        // Empties the traces, so that "Reset Speed 200" counts from 0 in the second pass.
        traces.take();
    }
}

TEST_F(Drive, RequestsDuringADirectionChangeDecideWhereItEnds)
{
    makeDrive();
    runAt(300);
    setSpeed(-200);
    advance(5);
    // Comes at tick 5 of 30. The stop does not cut the sequence short: it runs to its end and the
    // drive then stops instead of starting.
    setSpeed(0); // a stop during the change
    advance(30);
    EXPECT_EQ(state(), "stopped");
    // The direction had still been switched to backward, which is why the next request for -200
    // starts without a change.
    onDrive([&] { EXPECT_EQ(drive->getDirection(), 0u); });

    runAt(-200);
    EXPECT_EQ(state(), "noHammer") << "same direction as the last: a plain start";
    setSpeed(300);
    EXPECT_EQ(state(), "preChangeDir");
    advance(12);
    EXPECT_EQ(state(), "changeDir");
    // Comes at tick 12, after the direction output has been switched. The running sequence ends at
    // tick 30 and a second one begins there, so tick 32 finds the drive two ticks into
    // "preChangeDir".
    setSpeed(-250); // reversed once more: the sequence runs again after this one
    advance(20);
    EXPECT_EQ(state(), "preChangeDir") << "entered again after 300 ms";
    // Drops the writes of the first sequence, leaving the second one's switch back to backward for
    // the check below.
    direction.take();
    advance(30);
    EXPECT_EQ(state(), "noHammer");
    EXPECT_EQ(direction.take(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(dac.last(), dacOf(250));
}

TEST_F(Drive, PowerDownZeroesTheSetPointWithoutChangingTheState)
{
    makeDrive();
    runAt(400);
    onDrive([&] { EXPECT_EQ(drive->getPowerDownPriority(), 5u); });
    // Called straight from the test's thread instead of through onDrive. The output is checked
    // without a drain, so the 0 must be written before the call returns.
    drive->onPowerDown(); // on the power-down observer's thread
    EXPECT_EQ(dac.last(), 0);
    EXPECT_EQ(state(), "noHammer");
}

TEST_F(Drive, AMissingRequiredPointFailsTheInitialisation)
{
    for (const char* missing : {"aoMainMotor", "diSpeed2", "doMainMotorBrake", "doMainMotorDirection"}) {
        SCOPED_TRACE(missing);
        registerPoints();
        // All points are registered and then one is taken out; the false passed to makeDrive keeps
        // it from registering them again.
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(missing);
        step.failed = false;
        makeDrive(drivetest::driveConfiguration(), false);
        EXPECT_TRUE(step.failed);
        // The drive is destroyed before its points are unregistered, and the points go so that the
        // next pass starts from an empty set.
        onDrive([&] { drive.reset(); });
        for (const char* name : {"aoMainMotor", "diSpeed2", "doMainMotorBrake", "doMainMotorDirection",
                                 "doLowSpeedHighCurrent", "IO_MachinePosition"}) {
            IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(name);
        }
    }
    // The optional low-speed outputs may be missing, and are skipped without a word.
    registerPoints();
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("doLowSpeedHighCurrent");
    step.failed = false;
    traces.take();
    makeDrive(drivetest::driveConfiguration(), false);
    EXPECT_FALSE(step.failed);
    EXPECT_EQ(countLines("Unregistred IO-Point"), 0u) << traces.text();
    // 55 rpm lies in the low range, where the mark would be set: the value is still calculated
    // when there is no output to write the mark to.
    EXPECT_EQ(dacOf(55), 3070);
}

TEST_F(Drive, AConfigurationWithoutMaxSpeedIsNotRead)
{
    registerPoints();
    ASSERT_TRUE(runOn(thread, [&] {
        drive = std::make_unique<UMS::CDrive>(thread);
        drive->resolveRelations();
        // The same drive reads both forms: a refused configuration does not keep it from accepting
        // a complete one afterwards.
        EXPECT_FALSE(cmditest::readScriptForm(*drive, drivetest::driveConfiguration("")));
        EXPECT_TRUE(cmditest::readScriptForm(*drive, drivetest::driveConfiguration()));
    }));
}

} // namespace
