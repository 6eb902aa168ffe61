// The fabric feed Y and the thread tension in the real program: both steppers calibrate at boot
// and report their positions. A script on the PC link turns the main shaft in Setup and sets the
// feed to -2 mm, which the handler runs inside the shaft's window FFY_Enable and reports (the feed then
// reads as reverse); the tension stepper, calibrated, moves to a step position and into the
// no-tension state and back, each script command waiting for the reported state; a thread with a
// set of its own becomes the current thread, one without does not. The program traces no error of
// either axis and runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::changeRunMode;
using apptest::element;
using apptest::RunningProgram;

// Sets the main motor's DAC output: 8125 turns the shaft at 150 rpm.
std::string mainMotor(int dac)
{
    return element("CCmdIOPAnalogOutputSetValue",
                   "<Name>\"aoMainMotor\"</Name><Value>" + std::to_string(dac) + " </Value>");
}

bool succeeded(const std::string& response)
{
    return response.find("onCmdExecuterSuccessful") != std::string::npos;
}

TEST(FeedAndTensionEndToEnd, TheFeedAndTheTensionMoveAndReportAfterTheirCalibration)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();

    // Calibrated, the feed stands at its origin: no reverse feed yet.
    const std::string before = program.runScript(element("CCmdFFYIsReverseFeed", ""));
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(succeeded(before)) << before;

    // In Sewing the sewing controller feeds the selected stitch whenever the shaft turns: the
    // script moves the feed in Setup, where sewing is silent.
    const std::string fed =
        program.runScript(changeRunMode("Setup") + mainMotor(8125) +
                          element("CCmdFFYMoveToVariableMm", "<PositionMm>\"-2.0\"</PositionMm>") +
                          element("CCmdWait", "<TimeoutMs>1500 </TimeoutMs>") + element("CCmdFFYIsReverseFeed", "") +
                          mainMotor(0) + changeRunMode("Sewing"));
    EXPECT_TRUE(succeeded(fed)) << fed << program.output();

    // The tension stepper reports a position once calibrated, so that it can be pushed; then it
    // moves to a step position, opens (no tension) and follows the parameter again.
    const std::string tension = program.runScript(
        element("CCmdTTAStepperPushPosition", "") +
        element("CCmdTTAStepperMoveToPosition", "<PositionSteps>500 </PositionSteps>") +
        element("CCmdTTASetThreadTension", "<ThreadTension>0 </ThreadTension><TimeOut>5000 </TimeOut>") +
        element("CCmdTTASetThreadTension", "<ThreadTension>-1 </ThreadTension><TimeOut>5000 </TimeOut>"));
    EXPECT_TRUE(succeeded(tension)) << tension << program.output();

    // The current thread's set: a thread whose set exists is loaded and announced as the current
    // one; for a thread without a set nothing is announced.
    const auto thread = [](const char* name, int timeoutMs) {
        return element("CCmdPARChangeParameterConfirmed",
                       "<TimeoutMs>" + std::to_string(timeoutMs) +
                           " </TimeoutMs><ParamName>\"KVD_TTA_CURRENT_THREAD\"</ParamName>"
                           "<ParamValue v=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>\"" +
                           name + "\"</VARIANT_VALUE></ParamValue>");
    };
    const std::string cotton = program.runScript(thread("COTTON", 3000));
    EXPECT_TRUE(succeeded(cotton)) << cotton << program.output();
    const std::string silk = program.runScript(thread("SILK", 500));
    EXPECT_FALSE(succeeded(silk)) << silk;

    const std::string output = program.output();
    for (const char* failure :
         {"FFYZB2/Error", "TTAKX1/Error", "stFabricFeedY", "stThreadTension", "current position is unknown",
          "TTA Stepper not yet initialized", "doReadConfiguration() failed"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    EXPECT_EQ(output.find("/FatalError/"), std::string::npos) << output;
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

} // namespace
