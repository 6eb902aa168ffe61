// The drive's hammer observer and its pulsers on the manual tick: the brake and FPGA pulsers'
// outputs, a shaft standing still only inside "UMS_ObserveHammer" starts the hammering, the
// digital-output pulser holds the set-point at 0 while it hammers and the target comes back, a
// shaft still blocked is reported, and a configuration that cannot hammer leaves it out of use.
#include "drives/UMS/CHammerObserver.h"
#include "drives/UMS/CPulseByFpga.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string withHammer(const std::string& hammer)
{
    return drivetest::driveConfiguration("<MaxSpeed>1100 </MaxSpeed>", hammer);
}

// The 43 ms and 15 ms are no multiples of the 10 ms tick, so the tests also show how the pulsers
// round them.
std::string pulser(const std::string& type, const std::string& extra = "")
{
    return "<Pulser v=\"" + type + "\">" + extra + "<IntervalMs>43 </IntervalMs><WeightMs>15 </WeightMs></Pulser>";
}

// The position is checked every 50 ms, which is 5 ticks. An empty pulserForm leaves the Pulser
// element out altogether, and timeoutHammerMs is how long the hammering may last before the shaft
// counts as blocked.
std::string observer(const std::string& pulserForm, const char* inUse = "1", const char* timeoutHammerMs = "3000")
{
    return std::string("<InUse>") + inUse + " </InUse><TimeoutMs>50 </TimeoutMs><TimeoutHammerMs>" + timeoutHammerMs +
           " </TimeoutHammerMs>" + pulserForm;
}

class HammerObserver : public drivetest::DriveFixture {
protected:
    std::string hammerState()
    {
        std::string name;
        onDrive([&] { name = drive->getHammerObserver()->getStateName(); });
        return name;
    }
    bool inUse()
    {
        bool value = false;
        onDrive([&] { value = drive->getHammerObserver()->isInUse(); });
        return value;
    }
    // Plays the window manager's part: it reports that the shaft has entered or left
    // "UMS_ObserveHammer". The queue is drained before returning, so the observer's new state can
    // be checked at once.
    void window(bool in)
    {
        // The window manager reports on the drive's thread.
        onDrive([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("UMS_ObserveHammer", in, 1,
                                                                                          0);
        });
        ASSERT_TRUE(drain(thread));
    }
    // Writes made before the call are thrown away, such as those of the pulser's start. A tick
    // without a write adds nothing, so an empty result means that the output was left alone.
    std::vector<std::uint32_t> pulses(drivetest::Output& output, std::uint32_t ticks)
    {
        output.take();
        std::vector<std::uint32_t> values;
        for (std::uint32_t i = 0; i < ticks; ++i) {
            advance(1);
            for (std::uint32_t value : output.take()) {
                values.push_back(value);
            }
        }
        return values;
    }

    drivetest::Output hammerOut{1};
};

TEST_F(HammerObserver, TheBrakePulserReleasesTheBrakeForTheWeightOfEachInterval)
{
    makeDrive(withHammer(observer(pulser("UMS_CPulseByBrake"))));
    ASSERT_TRUE(inUse());
    onDrive([&] { drive->getHammerObserver()->getPulser()->start(); });
    // The pattern repeats every 5 ticks, with the brake released for 2 and on for 3: 43 ms and 15
    // ms are rounded up to 50 ms and 20 ms.
    EXPECT_EQ(pulses(brake, 10), (std::vector<std::uint32_t>{0, 1, 1, 1, 0, 0, 1, 1, 1, 0}));
    onDrive([&] { drive->getHammerObserver()->getPulser()->stop(); });
    // A stop leaves the brake released, whatever the phase of the pulse, and no timer writes to it
    // afterwards.
    EXPECT_EQ(brake.take(), (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(pulses(brake, 5).empty());
}

TEST_F(HammerObserver, TheFpgaPulserWritesItsRegistersOnceAndSwitchesTheMode)
{
    // The registers begin at 255, which none of the expected writes equals. The outputs are locals
    // whose addresses go to the point manager, so they have to be unregistered before the test
    // returns.
    drivetest::Output mode, intervalLow{255}, intervalHigh{255}, weightLow{255}, weightHigh{255};
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    points->registerIOPoint("doPWMHammerMode5", &mode);
    points->registerIOPoint("doPWMHammerIntervalL", &intervalLow);
    points->registerIOPoint("doPWMHammerIntervalH", &intervalHigh);
    points->registerIOPoint("doPWMHammerWeightL", &weightLow);
    points->registerIOPoint("doPWMHammerWeightH", &weightHigh);
    // The points must exist by now: a pulser that does not find its outputs leaves the observer
    // out of use.
    makeDrive(withHammer(observer(pulser("UMS_CPulseByFpga"))));
    ASSERT_TRUE(inUse());
    EXPECT_EQ(UMS::CDrive::CHammerObserver::CPulseByFpga::toRegister(43), 692u);
    // The register value is split into two bytes: 692 = 2 * 256 + 180. The weight's 241 fits into
    // the low byte, so its high byte is 0. All four are written before the pulser is started.
    EXPECT_EQ(intervalLow.values(), (std::vector<std::uint32_t>{180}));
    EXPECT_EQ(intervalHigh.values(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(weightLow.values(), (std::vector<std::uint32_t>{241}));
    EXPECT_EQ(weightHigh.values(), (std::vector<std::uint32_t>{0}));
    onDrive([&] {
        drive->getHammerObserver()->getPulser()->start();
        drive->getHammerObserver()->getPulser()->stop();
    });
    EXPECT_EQ(mode.values(), (std::vector<std::uint32_t>{1, 0}));
    // The drive and its pulser go before the outputs they write to.
    onDrive([&] { drive.reset(); });
    for (const char* name : {"doPWMHammerMode5", "doPWMHammerIntervalL", "doPWMHammerIntervalH", "doPWMHammerWeightL",
                             "doPWMHammerWeightH"}) {
        points->unregisterIOPoint(name);
    }
}

TEST_F(HammerObserver, AShaftStandingStillInTheWindowIsHammeredWithTheSetPointAt0)
{
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("doHammer", &hammerOut);
    makeDrive(withHammer(observer(pulser("UMS_CPulseByDigitalOut", "<DigitalOut>doHammer</DigitalOut>"))));
    setSpeed(300);
    // Kept to show later that the same set-point returns without a new request.
    const std::int64_t running = dac.last();
    EXPECT_EQ(hammerState(), "Idle");

    // Ten check times with an unchanged position, which would start the hammering inside the
    // window.
    advance(50);
    EXPECT_EQ(hammerState(), "Idle") << "standing still outside the window never hammers";

    window(true);
    // The first check in the window, 5 ticks on, sees the position changed to 17 and stays in
    // "Idle". The second finds it still at 17 and starts hammering.
    shaft.position = 17; // moving in the window: no hammering either
    advance(5);
    EXPECT_EQ(hammerState(), "Idle");
    advance(5);
    EXPECT_EQ(hammerState(), "Hammer") << "a check found the position unchanged";
    EXPECT_EQ(state(), "Hammer");
    EXPECT_EQ(dac.last(), 0);
    // The same rhythm as the brake pulser's, here on the configured output.
    const std::vector<std::uint32_t> pulsed = pulses(hammerOut, 5);
    EXPECT_EQ(pulsed, (std::vector<std::uint32_t>{0, 1, 1, 1, 0}));
    EXPECT_EQ(dac.last(), 0) << "the set-point stays at 0 while hammering";

    // Leaving the window is enough to end the hammering: the pulses stop, the output goes to 0 and
    // the drive writes its target again.
    window(false);
    EXPECT_EQ(hammerState(), "Idle");
    EXPECT_EQ(state(), "noHammer");
    EXPECT_EQ(dac.last(), running) << "the target comes back";
    EXPECT_EQ(hammerOut.last(), 0);

    // The request itself switches the observer off, without waiting for a tick.
    setSpeed(50); // below 100 rpm: no more watching
    EXPECT_EQ(hammerState(), "deactivated");
    // This output belongs to this fixture and not to the base, so the test removes its point
    // itself.
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("doHammer");
}

TEST_F(HammerObserver, AShaftStillBlockedAfterTheHammerTimeIsReported)
{
    // A hammer time of 200 ms is 20 ticks, counted from the start of the hammering.
    makeDrive(withHammer(observer(pulser("UMS_CPulseByBrake"), "1", "200")));
    setSpeed(300);
    window(true);
    // The shaft has not moved since it entered the window, so the first check already starts the
    // hammering.
    advance(5);
    ASSERT_EQ(hammerState(), "Hammer");
    advance(20);
    EXPECT_EQ(hammerState(), "HammerTimeOut");
    EXPECT_EQ(countLines("Main Motor Blocked: Blocked in Hammer Mode"), 1u);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eMainDriveUnblocked));
    advance(100);
    EXPECT_EQ(countLines("Main Motor Blocked: Blocked in Hammer Mode"), 1u) << "until the shaft leaves the window";
    // The timeout lasts until the window is left. The observer then returns to "Idle" and not to
    // "deactivated", so it goes on watching.
    window(false);
    EXPECT_EQ(hammerState(), "Idle");
}

TEST_F(HammerObserver, AConfigurationThatCannotHammerLeavesTheObserverOutOfUse)
{
    struct Case {
        const char* what;
        std::string hammer;
        const char* error; // the Error trace's text; null: none
    };
    // The first case is a deliberate choice and leaves no error; the others ask for hammering that
    // cannot work, and each must say why. No point named "doNone" is registered.
    const Case cases[] = {
        {"not in use", observer("", "0"), nullptr},
        {"in use without a pulser", observer(""), "InUse without a Pulser"},
        {"an unknown pulser", observer(pulser("UMS_CPulseByMagic")), "unknown Pulser UMS_CPulseByMagic"},
        {"a pulser without its output", observer(pulser("UMS_CPulseByDigitalOut", "<DigitalOut>doNone</DigitalOut>")),
         "the pulser UMS_CPulseByDigitalOut found not all its outputs"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onDrive([&] { drive.reset(); });
        // Emptied before the drive is made, because the configuration errors are traced while
        // makeDrive runs.
        traces.take();
        makeDrive(withHammer(c.hammer), first);
        first = false;
        EXPECT_FALSE(inUse());
        if (c.error != nullptr) {
            EXPECT_EQ(countLines(c.error), 1u);
        }
        // The same conditions that start the hammering in the tests above: a forward request over
        // 100 rpm, the window and a shaft standing still, here for four check times.
        setSpeed(300);
        window(true);
        advance(20);
        EXPECT_EQ(hammerState(), "deactivated");
        EXPECT_EQ(state(), "noHammer");
        setSpeed(0);
    }
}

} // namespace
