// The mode request and the pattern selection in the real program: a script on the PC link (port 2)
// sends both by class name while a parallel branch waits for each; the mode asked for is the one in
// force and no catalogue holds the pattern number asked for, so the machine stays in Sewing. A condition-item message whose item name names no item (read as
// UNDEFINED) is dropped with an Error and the machine runs on. A pattern number beyond a long is
// refused on the gateway and in a script, and the stitch selected stays.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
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

    const std::string unknown = program.runScript(
        element("CCmdMsg", "<Message TYPE=\"CMsgCCVConditionItemViolated\"><ConditionItemName>\"NoSuchItem\""
                           "</ConditionItemName></Message>"));
    ASSERT_FALSE(unknown.empty());
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return program.output().find("CMsgCCVConditionItemViolated: the condition item \"UNDEFINED\" is unknown; "
                                     "the message is dropped") != std::string::npos;
    })) << program.output();

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// A pattern number that does not fit the message's long, from the PC's gateway or in a script, is
// refused with an Error naming the message: it no longer wraps to another number, and the stitch
// selected stays; a number that fits is still taken afterwards.
TEST(MachineMessagesEndToEnd, APatternNumberBeyondALongIsRefusedAndTheSelectedStitchStays)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine", {"--trace", "SWC=Info", "--trace", "UICSew=Info"});
    ASSERT_TRUE(program.start());
    const std::string startStitch = apptest::loadedStitch("Straight stitch");
    ASSERT_TRUE(program.waitForOutput(startStitch, std::chrono::seconds(60))) << program.output();

    std::size_t refusals = 0;
    for (const char* number : {"99999999999", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(number);
        const std::string message =
            std::string("<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>") + number + " </Nr></Message>";
        ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, message));
        const std::optional<std::string> answer = program.pc.receiveText(apptest::kGatewaySendPort);
        ASSERT_TRUE(answer.has_value()) << program.output();
        EXPECT_NE(answer->find("<MessageId>-1 </MessageId>"), std::string::npos) << *answer;
        ++refusals;
        EXPECT_TRUE(kvdtest::waitUntil([&] {
            return apptest::occurrences(program.output(), "MessageId -1; refused: CMsgSWCSelectPattern") == refusals;
        })) << program.output();

        const std::string response = program.runScript(element("CCmdMsg", message));
        EXPECT_NE(response.find("onCmdExecuterFailed"), std::string::npos) << response;
        EXPECT_TRUE(program.waitForOutput(std::string("could not convert long in Nr: \"") + number +
                                          " \" (CMsgSWCSelectPattern)"))
            << program.output();
    }
    EXPECT_EQ(program.output().find("No stitch has the number"), std::string::npos) << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), " New combination \""), 1u) << "only the start stitch";

    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>3 </Nr></Message>"));
    EXPECT_TRUE(program.waitForOutput(apptest::loadedStitch("3-step zigzag"), std::chrono::seconds(60)))
        << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
