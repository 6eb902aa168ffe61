// The upper-shaft controls in the real program. The sewing controller takes the type-0 controller
// once it sews, so a PC-link script gets none; the sensor's requests, sent by the script, start
// the shaft at the pedal's speed under the sewing speed limit once the condition sets are
// answered, and a release stops the needle in "USC_NeedleStopTop". With the upper thread taken
// away in the control window, sewing raises one thread break. Once the machine has left sewing
// for Embroidery, the sewing controller has given its controller back, and a script takes the
// embroidery controller (type 1): it runs, soft-stops, resumes and stops the shaft.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::changeRunMode;
using apptest::controlWindowChange;
using apptest::element;
using apptest::occurrences;
using apptest::pedal;
using apptest::RunningProgram;

std::string getControl(int type)
{
    return element("CCmdUSCGetControl", "<ControlType>" + std::to_string(type) + " </ControlType>");
}

// CCmdUSCStopResume: 1 soft stop, 0 stop, -1 resume; waits for the controller's report.
std::string stopResume(int softStop)
{
    return element("CCmdUSCStopResume",
                   "<SoftStop>" + std::to_string(softStop) + " </SoftStop><TimeoutMs>30000 </TimeoutMs>");
}

class UpperShaftControlEndToEnd : public ::testing::Test {
protected:
    std::optional<double> waitForValue(std::int32_t id, double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, id, low, high, bound);
    }

    // The program sews with the safety circuit active and the shaft's speed watched; the sewing
    // controller has taken the sewing-mode controller, as it does once it sews, and the sensor
    // that the control activated is ready.
    void startSewing()
    {
        ASSERT_TRUE(program.start());
        // The sewing UI selects its start stitch after the start: the shaft is driven once it has.
        ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
        ASSERT_TRUE(apptest::activateSafetyCircuit(program));
        ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{
        folder / "machine",
        {"--trace", "USC=Info", "--trace", "UTO=Info", "--trace", "SWC=Info", "--trace", "MSSZB2=Info"}};
};

TEST_F(UpperShaftControlEndToEnd, ThePedalRunsTheShaftAndItsReleaseStopsTheNeedleUp)
{
    ASSERT_NO_FATAL_FAILURE(startSewing());
    // The sewing controller holds the sewing-mode controller; a script gets none.
    EXPECT_FALSE(program.scriptSucceeds(getControl(0))) << "one controller at a time";

    // The sensor reports the pedal free, then pressed to half: 5 + (1000 - 5) * 50 / 100 rpm.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(apptest::waitForRunningSpeed(program.pc, 502, 20s)) << program.output();

    // Released: the needle stops in its upper window at the positioning speed.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    EXPECT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();

    EXPECT_FALSE(program.scriptSucceeds(getControl(-1))) << "only the sewing controller's thread gives it back";
    const std::string output = program.output();
    for (const char* failure : {"USC/Error", "Failed to load", "USC_UpperShaftControl not loaded"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

TEST_F(UpperShaftControlEndToEnd, SewingWithoutUpperThreadRaisesOneThreadBreak)
{
    // The sensor's requests reach the sewing controller's controller.
    ASSERT_NO_FATAL_FAILURE(startSewing());
    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, controlWindowChange("UpperThreadPresent", 0)));

    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 20, 5000, 20s).has_value()) << program.output();
    // After the checks that only look for the thread being tied on, five checks in a row see no
    // thread moving.
    const std::string threadBreak = "UTO/Info/Default> CUpperThreadObserver: thread break";
    ASSERT_TRUE(program.waitForOutput(threadBreak, 30s)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    EXPECT_EQ(occurrences(program.output(), threadBreak), 1u) << program.output();
    program.expectOrderlyEnd();
}

TEST_F(UpperShaftControlEndToEnd, AfterSewingIsLeftAScriptsEmbroideryControlRunsSoftStopsAndResumesTheShaft)
{
    ASSERT_NO_FATAL_FAILURE(startSewing());
    EXPECT_FALSE(program.scriptSucceeds(getControl(1))) << "the sewing controller holds the only controller";

    // Leaving sewing for Embroidery, the sewing controller gives its controller back before it
    // is ready for the change (its working state's exit releases it on its own thread).
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Embroidery", "Default"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery *********")) << program.output();
    ASSERT_TRUE(program.waitForOutput("-----> readyForModeChange entered")) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(getControl(1))) << program.output();
    // The embroidery control activates the sensor once more.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return occurrences(program.output(), apptest::kSensorReady) == 2; }))
        << program.output();

    // The factory start script succeeds at once and the start set is fulfilled: the shaft runs.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 20, 5000, 20s).has_value()) << program.output();

    // The soft stop answers once the drive has soft-stopped in the window.
    ASSERT_TRUE(program.scriptSucceeds(stopResume(1))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();

    // The resume runs the factory resume script and runs the shaft again.
    ASSERT_TRUE(program.scriptSucceeds(stopResume(-1))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 20, 5000, 20s).has_value()) << program.output();

    // A stop ends the run with the needle in "EMC_NeedleStopTop".
    ASSERT_TRUE(program.scriptSucceeds(stopResume(0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    EXPECT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();

    // Given back, the controller is the sewing controller's again once the machine sews.
    EXPECT_TRUE(program.scriptSucceeds(getControl(-1))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Sewing", "Default"))) << program.output();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return occurrences(program.output(), "Start USC") == 2; }))
        << program.output();
    EXPECT_FALSE(program.scriptSucceeds(getControl(1))) << program.output();

    const std::string output = program.output();
    for (const char* failure :
         {"USC/Error", "Failed to load", "Transition 11", "could not start MSS", "/FatalError/", "Assertion failed"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

} // namespace
