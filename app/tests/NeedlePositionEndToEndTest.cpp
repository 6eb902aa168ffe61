// The needle position X in the real program: the stepper calibrates at boot, and a script on the
// PC link turns the main shaft and moves the needle to a millimetre set-point, which the handler
// runs inside the shaft's window NPX_Enable; the script's move ends when the handler reports the
// reached position (CMsgNPXStateChanged), which the script reads back. With the shaft standing a
// move with Behavior 1 goes at once. The program traces no error of the axis and runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

// Sets the main motor's DAC output: 8125 turns the shaft at 150 rpm.
std::string needleMainMotor(int dac)
{
    return element("CCmdIOPAnalogOutputSetValue",
                   "<Name>\"aoMainMotor\"</Name><Value>" + std::to_string(dac) + " </Value>");
}

TEST(NeedlePositionEndToEnd, AScriptMovesTheNeedleWhileTheShaftTurns)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();

    const std::string moved = program.runScript(
        needleMainMotor(8125) + element("CCmdNPXMoveToPositionMm", "<Mm>3.0</Mm><Behavior>0 </Behavior>") +
        element("CCmdNPXPositionMmToVariable", "<Variable>\"needle\"</Variable>") + needleMainMotor(0));
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved.find("onCmdExecuterSuccessful"), std::string::npos) << moved << program.output();
    EXPECT_EQ(apptest::variableOf(moved, "needle"), 3.0) << moved;

    // With the shaft standing, a move with Behavior 1 goes at once.
    const std::string atOnce =
        program.runScript(element("CCmdNPXMoveToPositionMm", "<Mm>1.5</Mm><Behavior>1 </Behavior>") +
                          element("CCmdNPXPositionMmToVariable", "<Variable>\"needle\"</Variable>"));
    EXPECT_NE(atOnce.find("onCmdExecuterSuccessful"), std::string::npos) << atOnce << program.output();
    EXPECT_EQ(apptest::variableOf(atOnce, "needle"), 1.5) << atOnce;

    const std::string output = program.output();
    for (const char* failure : {"NPXZB2/Error", "stNeedlePositionX", "NPX->doReadConfiguration() failed"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
