// The mode request and the pattern selection in the real program: a script on the PC link (port 2)
// sends both by class name while a parallel branch waits for each; the mode asked for is the one in
// force and no catalogue holds the pattern number asked for, so the machine stays in Sewing. A condition-item message whose item name names no item (read as
// UNDEFINED) is dropped with an Error and the machine runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

// Waits for the message in one branch while the other sends it, 200 ms later.
std::string receivedWhileSent(const std::string& message)
{
    return "<Element TYPE=\"CCmdParallel\"><Command1 TYPE=\"CCmdReceiveMsg\"><TimeoutMs>60000 </TimeoutMs>" + message +
           "</Command1><Command2 TYPE=\"CCmdComposite\"><Commands>"
           "<Element TYPE=\"CCmdWait\"><TimeoutMs>200 </TimeoutMs></Element>" +
           element("CCmdMsg", message) + "</Commands></Command2></Element>";
}

TEST(MachineMessagesEndToEnd, ScriptSendsAModeRequestAndAPatternSelectionByName)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    // A message that nobody receives fails its send command: a branch of the script receives each.
    const std::string mode =
        "<Message TYPE=\"CMsgMACChangeSystemMode\"><RunMode>0 </RunMode><SubMode>0 </SubMode></Message>";
    const std::string pattern = "<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>12 </Nr></Message>";
    const std::string response = program.runScript(receivedWhileSent(mode) + receivedWhileSent(pattern));
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();

    const std::string unknown = program.runScript(element(
        "CCmdMsg", "<Message TYPE=\"CMsgCCVConditionItemViolated\"><ConditionItemName>\"NoSuchItem\""
                   "</ConditionItemName></Message>"));
    ASSERT_FALSE(unknown.empty());
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return program.output().find("CMsgCCVConditionItemViolated: the condition item \"UNDEFINED\" is unknown; "
                                     "the message is dropped") != std::string::npos;
    })) << program.output();

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
