// The presser foot in the real program: the pressure subsystem reads its factory configuration,
// calibrates the stepper at boot with the calibration script of the start-up script archive, which
// reports the calibration offset, and a script on the PC link then moves the foot to a height and
// its move ends with the stepper's state message. Active true hands the foot to the
// pressure control, which runs on its timer; Active false gives it back. The program traces no
// error of the subsystem and runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

TEST(PresserFootEndToEnd, TheFootCalibratesFollowsAMoveAndIsHandedToThePressureControl)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine", {"--trace", "PFPKX1=Info"});
    ASSERT_TRUE(program.start());

    const std::string moved =
        program.runScript(element("CCmdPFPStepperMoveToPositionMm", "<PositionMm>12.5</PositionMm>") +
                          element("CCmdPFPStepperMoveToPosition", "<PositionSteps>-400 </PositionSteps>"));
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved.find("onCmdExecuterSuccessful"), std::string::npos) << moved << program.output();

    // The pressure control takes the foot, regulates on its timer, and answers a move request in
    // its range at once; Active false gives the foot back.
    const std::string controlled =
        program.runScript(element("CCmdMsg", "<Message TYPE=\"CMsgPFPControlUnit\"><Active>1 </Active></Message>") +
                          element("CCmdWait", "<TimeoutMs>300 </TimeoutMs>") +
                          element("CCmdPFPStepperMoveToPosition", "<PositionSteps>-300 </PositionSteps>") +
                          element("CCmdMsg", "<Message TYPE=\"CMsgPFPControlUnit\"><Active>0 </Active></Message>") +
                          element("CCmdPFPStepperMoveToPositionMm", "<PositionMm>12.5</PositionMm>"));
    ASSERT_FALSE(controlled.empty());
    EXPECT_NE(controlled.find("onCmdExecuterSuccessful"), std::string::npos) << controlled << program.output();

    const std::string output = program.output();
    // Each finished stepper move traces its height: 12.5 mm twice, never the absorbed -300 steps
    // (2.905063 mm).
    EXPECT_NE(output.find("Calculated StepperPosition: 12.500000"), std::string::npos) << output;
    EXPECT_EQ(output.find("Calculated StepperPosition: 2.905063"), std::string::npos) << output;
    for (const char* failure :
         {"PFPKX1/Error", "PCS/Error", "PFP->doReadConfiguration() failed", "stPresserFoot", "Failed to load"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
