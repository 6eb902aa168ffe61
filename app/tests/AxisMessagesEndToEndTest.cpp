// The axis messages in the real program: a script on the PC link sends the needle position X a
// set-point built by class name while a parallel branch of the same script waits for that very
// message, then waits for the needle-bar clutch to report declutched while another branch sends
// that state; once kept, the state answers the next waits at once. The needle's set-point also
// reaches its handler (see NeedlePositionEndToEndTest); the clutch's messages only travel.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

std::string clutchState(bool clutched, int timeoutMs)
{
    return "<Clutched>" + std::string(clutched ? "1" : "0") + " </Clutched><TimeoutMs>" + std::to_string(timeoutMs) +
           " </TimeoutMs>";
}

// Runs the waiting command and, 200 ms later, the sending one, side by side.
std::string waitWhileSending(const std::string& wait, const std::string& send)
{
    return "<Element TYPE=\"CCmdParallel\"><Command1 TYPE=\"" + wait +
           "</Command1><Command2 TYPE=\"CCmdComposite\">"
           "<Commands><Element TYPE=\"CCmdWait\"><TimeoutMs>200 </TimeoutMs></Element>" +
           send + "</Commands></Command2></Element>";
}

TEST(AxisMessagesEndToEnd, ScriptSendsANeedleSetPointAndWaitsForTheClutchState)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    const std::string needle =
        "<Message TYPE=\"CMsgNPXMoveToPositionMm\"><Mm>1.5 </Mm><Behavior>0 </Behavior></Message>";
    const std::string declutched = "<Message TYPE=\"CMsgNBCStateChanged\"><NeedleBarClutchStateClutched>0 "
                                   "</NeedleBarClutchStateClutched></Message>";
    const std::string response = program.runScript(
        waitWhileSending("CCmdReceiveMsg\"><TimeoutMs>60000 </TimeoutMs>" + needle, element("CCmdMsg", needle)) +
        waitWhileSending("CCmdNBCState\">" + clutchState(false, 60000), element("CCmdMsg", declutched)));
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();

    // The kept state: declutched answers at once, clutched fails without waiting.
    const std::string kept = program.runScript(element("CCmdNBCState", clutchState(false, 0)));
    EXPECT_NE(kept.find("onCmdExecuterSuccessful"), std::string::npos) << kept;
    const std::string other = program.runScript(element("CCmdNBCState", clutchState(true, 0)));
    EXPECT_NE(other.find("onCmdExecuterFailed"), std::string::npos) << other;

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
