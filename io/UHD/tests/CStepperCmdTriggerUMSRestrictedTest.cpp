// The main-shaft window trigger: window reports, the drive state, the minimum window time sent to
// the drive, the out-of-window traces, window switches and the probe output.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"
#include "io/UHD/tests/UhdTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Sent = std::vector<std::string>;

// A command that needs a given move time and counts its triggers.
class TimedCmd : public UHD::IStepperCmd {
public:
    // Neither trigger nor executor: the tests hand the command to the trigger themselves, so no
    // runner is involved.
    explicit TimedCmd(int moveTimeUs) : IStepperCmd(nullptr, nullptr), m_moveTimeUs(moveTimeUs) {}
    void onTriggered() override { ++triggered; }
    bool merge(IStepperCmd*) override { return false; }
    int getTargetPosition() override { return 0; }
    int getMoveTimeUs() override { return m_moveTimeUs; }
    int getDistance() override { return 0; }
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override { return {}; }
    int triggered = 0;

private:
    int m_moveTimeUs;
};

// Keeps every value written, in order, so that a test sees superfluous writes as well as the last
// level.
class RecordingOutput : public IOPI::IDigitalOutput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    void setValue(std::uint32_t value) override { values.push_back(value); }
    std::vector<std::uint32_t> values;
};

// Plays the drive's side of the messages against a real trigger. The senders, the recorder and the
// trigger live on the axis's thread and are used through onAxis.
class WindowTrigger : public uhdtest::AxisFixture {
protected:
    void SetUp() override
    {
        AxisFixture::SetUp();
        onAxis([this] {
            // The recorder comes before the trigger, so that it is in place for whatever the
            // trigger sends from its construction on.
            minTimes = std::make_unique<uhdtest::MinWindowTimeRecorder>();
            windows = std::make_unique<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
            drive = std::make_unique<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender>();
            trigger = std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>("FFY_Enable");
        });
    }
    void TearDown() override
    {
        // In reverse order of creation, and before the base class's TearDown, as onAxis still
        // needs the axis's thread. The trigger goes first while the objects it exchanges messages
        // with still exist.
        onAxis([this] {
            trigger.reset();
            drive.reset();
            windows.reset();
            minTimes.reset();
        });
        AxisFixture::TearDown();
    }

    // The default time is a real report of 0: it replaces the window time kept so far, so a test
    // that checks the time has to pass one.
    void report(const std::string& window, bool inWindow, int windowTimeUs = 0)
    {
        onAxis([&] { windows->send(window, inWindow, 1, windowTimeUs); });
        settle();
    }
    void driveState(int state)
    {
        onAxis([&] { drive->send(state); });
        settle();
    }
    void arm(TimedCmd& command)
    {
        // The command is passed twice, as the command to run and as the receiver of the callback,
        // so its own counter shows each firing.
        onAxis([&] { trigger->arm(&command, &command); });
        settle();
    }
    void release(TimedCmd& command)
    {
        onAxis([&] { trigger->release(&command); });
        settle();
    }
    int windowTime()
    {
        // Starts at -1, which the trigger does not return for any report tested here, so a call
        // that did not run would be noticed.
        int time = -1;
        onAxis([&] { time = trigger->getWindowTimeUs(); });
        return time;
    }
    std::string windowName()
    {
        std::string name;
        onAxis([&] { name = trigger->getWindowName(); });
        return name;
    }

    std::unique_ptr<uhdtest::MinWindowTimeRecorder> minTimes;
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> windows;
    std::unique_ptr<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender> drive;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> trigger;
};

TEST_F(WindowTrigger, KeepsTheLastWindowTimeCappedAtTwoHundredMilliseconds)
{
    struct Case {
        int reported;
        int kept;
    };
    // Times above 200000 are cut to it and negative ones become 0, with one exception: -1 yields
    // the full 200000. The last case leaves 200000 behind, which the report for another window
    // must not change.
    const Case cases[] = {{60000, 60000}, {250000, 200000}, {-1, 200000}, {0, 0}, {-5, 0}, {200001, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        report("FFY_Enable", true, c.reported);
        EXPECT_EQ(windowTime(), c.kept);
    }
    report("OtherWindow", true, 1234);
    EXPECT_EQ(windowTime(), 200000);
}

TEST_F(WindowTrigger, TriggersAtOnceInsideTheWindowUnlessTheDriveIsPositioning)
{
    report("FFY_Enable", true);
    TimedCmd first(0);
    arm(first);
    EXPECT_EQ(first.triggered, 1);
    release(first);

    // State 1 with the shaft still reported inside the window: arming alone must not fire now. A
    // fresh report of entering the window does, even though the drive state has not changed back.
    driveState(1);
    TimedCmd second(0);
    arm(second);
    EXPECT_EQ(second.triggered, 0);
    report("FFY_Enable", false);
    EXPECT_EQ(second.triggered, 0);
    report("FFY_Enable", true);
    EXPECT_EQ(second.triggered, 1);
    report("FFY_Enable", true);
    EXPECT_EQ(second.triggered, 1); // once per arming
    release(second);
    driveState(0);
}

TEST_F(WindowTrigger, AsksTheDriveForTheMoveTimeWhileACommandNeedsMoreThanTheMinimum)
{
    onAxis([&] { trigger->setMinWindowTime(20000); });
    settle();
    EXPECT_EQ(minTimes->sent(), Sent{"FFY_Enable 20000"});

    struct Case {
        int moveTimeUs;
        Sent added;
    };
    // Only a need above the minimum is sent: 30000 goes out and 20000 follows once the command is
    // over. A need equal to the minimum sends nothing, just like a smaller one.
    const Case cases[] = {{30000, {"FFY_Enable 30000", "FFY_Enable 20000"}}, {10000, {}}, {20000, {}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveTimeUs);
        Sent before = minTimes->sent();
        TimedCmd command(c.moveTimeUs);
        arm(command);
        release(command);
        Sent after = minTimes->sent();
        EXPECT_EQ(Sent(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()), c.added);
    }
}

TEST_F(WindowTrigger, ChangingTheMinimumWhileACommandIsArmedSendsTheLargerOfBoth)
{
    TimedCmd command(30000);
    arm(command);
    onAxis([&] { trigger->setMinWindowTime(40000); });
    onAxis([&] { trigger->setMinWindowTime(40000); }); // unchanged: nothing sent
    onAxis([&] { trigger->setMinWindowTime(10000); });
    release(command);
    // Step by step: arming asks for 30000; the minimum 40000 is larger and is sent; lowering it to
    // 10000 brings back the command's 30000; the release leaves the minimum of 10000.
    EXPECT_EQ(minTimes->sent(), (Sent{"FFY_Enable 30000", "FFY_Enable 40000", "FFY_Enable 30000", "FFY_Enable 10000"}));
}

TEST_F(WindowTrigger, MotionThatOutlastsItsWindowIsTracedWhenTheWindowIsLeftAndWhenItEnds)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    TimedCmd command(0);
    arm(command);
    report("FFY_Enable", true);
    ASSERT_EQ(command.triggered, 1);
    EXPECT_EQ(traces.take(), "");

    report("FFY_Enable", false);
    std::string left = traces.take();
    // The elapsed time in the middle of the text differs from run to run, so the parts before and
    // after it are searched for separately.
    EXPECT_NE(left.find("Stepper is still moving since "), std::string::npos) << left;
    EXPECT_NE(left.find(" us BUT window has been left! Window: FFY_Enable"), std::string::npos) << left;

    // Release stands for the end of the motion. It comes after the window was left, which gives a
    // second trace with the total time.
    release(command);
    std::string ended = traces.take();
    EXPECT_NE(ended.find("Stepper used "), std::string::npos) << ended;
    EXPECT_NE(ended.find(" us and finished out of Window: FFY_Enable"), std::string::npos) << ended;

    // A motion that ends inside its window is not traced.
    report("FFY_Enable", true);
    TimedCmd inside(0);
    arm(inside);
    release(inside);
    EXPECT_EQ(traces.take(), "");
}

TEST_F(WindowTrigger, SwitchesToAnotherWindowOnlyWhileNoCommandIsArmedOrRunning)
{
    onAxis([&] { trigger->setWindow("FFY_Enable"); });
    EXPECT_EQ(windowName(), "FFY_Enable");

    TimedCmd waiting(0);
    arm(waiting);
    // A command is armed, so the wish is just noted: reports for the new window are remembered but
    // do not fire, and the name, the time and the firing still follow the old window.
    onAxis([&] { trigger->setWindow("FFY_Late"); });
    report("FFY_Late", true, 5000);
    EXPECT_EQ(windowName(), "FFY_Enable");
    EXPECT_EQ(waiting.triggered, 0);
    report("FFY_Enable", true, 7000);
    EXPECT_EQ(waiting.triggered, 1);
    EXPECT_EQ(windowTime(), 7000);

    release(waiting);
    // The switch took the new window's last reported state with it.
    EXPECT_EQ(windowName(), "FFY_Late");
    EXPECT_EQ(windowTime(), 5000);
    TimedCmd next(0);
    arm(next);
    // Fires without a further report, because the window was last reported as entered while it was
    // still waiting to be switched to.
    EXPECT_EQ(next.triggered, 1);
    release(next);

    // Idle: a report of the new window switches at once; the old one is left.
    onAxis([&] { trigger->setWindow("FFY_Early"); });
    report("FFY_Early", false, 3000);
    EXPECT_EQ(windowName(), "FFY_Early");
    EXPECT_EQ(windowTime(), 3000);
    // A switch has to give up the receiver of the window left behind, or its reports would go on
    // reaching the trigger. After two switches one receiver remains.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Late"), 0u);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 0u);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Early"), 1u);
}

TEST_F(WindowTrigger, ProbeOutputIsHighWhileAMotionStartedByAWindowReportRuns)
{
    RecordingOutput probe;
    onAxis([&] { trigger->setProbeOutput(&probe); });
    TimedCmd command(0);
    arm(command);
    report("FFY_Enable", true);
    EXPECT_EQ(probe.values, std::vector<std::uint32_t>{1});
    release(command);
    // The level goes up with the firing and down with the release, so its width on a scope is the
    // duration of the motion.
    EXPECT_EQ(probe.values, (std::vector<std::uint32_t>{1, 0}));
    // The probe is a local and the trigger lives until TearDown, so the pointer is withdrawn
    // before the probe goes.
    onAxis([&] { trigger->setProbeOutput(nullptr); });
}

} // namespace
