// The main shaft's windows in the real program: a script on the PC link sets the main motor's
// DAC output, the emulated shaft turns, and the script's wait for the needle-stop window ends on
// the drive's report; a wait for a window the machine does not have fails, and the program runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

// Sets the DAC output: 8125 turns the shaft at 150 rpm, a turn in 400 ms.
std::string motor(int dac)
{
    return element("CCmdIOPAnalogOutputSetValue",
                   "<Name>\"aoMainMotor\"</Name><Value>" + std::to_string(dac) + " </Value>");
}

std::string waitForWindow(const std::string& window, int timeoutMs)
{
    return element("CCmdUMSPositionWindowReached", "<WindowName>\"" + window +
                                                       "\"</WindowName><InWindow>1 </InWindow><Direction>1 </Direction>"
                                                       "<TimeoutMs>" +
                                                       std::to_string(timeoutMs) + " </TimeoutMs>");
}

TEST(MainShaftWindowsEndToEnd, AScriptTurnsTheShaftAndWaitsForTheNeedleStopWindow)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();

    // The shaft stands at 0, inside the window: the wait takes the entry of the next turn.
    const std::string response = program.runScript(
        motor(8125) +
        element("CCmdUMSPositionWindowReached", "<WindowName>\"USC_NeedleStopTop\"</WindowName><InWindow>0 </InWindow>"
                                                "<Direction>1 </Direction><TimeoutMs>2000 </TimeoutMs>") +
        waitForWindow("USC_NeedleStopTop", 2000) + motor(0));
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();

    const std::string failed = program.runScript(waitForWindow("Nowhere", 100));
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.find("onCmdExecuterFailed"), std::string::npos) << failed;
    EXPECT_TRUE(program.waitForOutput("Unknown Window: Nowhere")) << program.output();

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
