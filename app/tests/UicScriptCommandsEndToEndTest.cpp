// The UI's script commands in the real program, before any message-box window exists: a script on
// the PC link (port 2) asks for a message box and waits; the test stands in for the UI and answers
// through the message gateway (port 6), as another component would, with the box's result. The box
// id is the show message's serial number, which the show message's channel traces when nobody in
// the program receives it. Typed-in texts come the same way.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using apptest::element;
using apptest::RunningProgram;
using namespace std::chrono_literals;

std::string boxResult(long boxId, int result)
{
    return "<Message TYPE=\"CMsgUICMessageBoxResult\"><BoxId>" + std::to_string(boxId) + " </BoxId><Result>" +
           std::to_string(result) + " </Result></Message>";
}

std::string input(const std::string& text)
{
    return "<Message TYPE=\"CMsgUICInput\"><Text>\"" + text + "\"</Text></Message>";
}

std::string messageBox(int requestedResult)
{
    return element("CCmdUICMessageBox", "<BoxType>1 </BoxType><Text>\"Bobbin empty?\"</Text><RequestedResult>" +
                                            std::to_string(requestedResult) + " </RequestedResult>");
}

class UicScriptCommandsEndToEnd : public ::testing::Test {
protected:
    // The ids of the boxes asked for so far: the serial numbers that the show message's channel
    // traced as sent without a receiver.
    std::vector<long> shownBoxes() const
    {
        std::istringstream output(program.output());
        const std::string channel = "CMsgUICMessageBoxShow/Info/Default> ";
        std::vector<long> ids;
        for (std::string line; std::getline(output, line);) {
            const std::size_t at = line.find(channel);
            if (at != std::string::npos && line.find(" No receiver!") != std::string::npos) {
                ids.push_back(std::strtol(line.c_str() + at + channel.size(), nullptr, 10));
            }
        }
        return ids;
    }
    // Waits until the nth box has been asked for; its id, or none.
    std::optional<long> waitForBox(std::size_t nth) const
    {
        std::vector<long> ids;
        if (!kvdtest::waitUntil([&] { return (ids = shownBoxes()).size() >= nth; }, apptest::kScriptBound)) {
            return std::nullopt;
        }
        return ids[nth - 1];
    }
    std::string response()
    {
        std::optional<std::string> body = program.pc.receiveCsiResponse(apptest::kScriptBound);
        if (!body.has_value()) {
            ADD_FAILURE() << "no response\n" << program.output();
            return {};
        }
        return *body;
    }
    static bool succeeded(const std::string& body)
    {
        return body.find("onCmdExecuterSuccessful") != std::string::npos &&
               body.find("onCmdExecuterFailed") == std::string::npos;
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "CMsgUICMessageBoxShow=Info"}};
};

TEST_F(UicScriptCommandsEndToEnd, ScriptWaitsForItsBoxAndSucceedsOnTheRequestedResultSentThroughTheGateway)
{
    ASSERT_TRUE(program.start());

    // The box, then a check of the text typed in meanwhile.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(
        messageBox(1) + element("CCmdUICInput", "<Text>\"12 mm\"</Text><WaitForInput>0 </WaitForInput>"))));
    const std::optional<long> box = waitForBox(1);
    ASSERT_TRUE(box.has_value()) << program.output();
    ASSERT_TRUE(program.sendByGateway(input("12 mm")));
    ASSERT_TRUE(program.sendByGateway(boxResult(*box + 1, 1))) << "another box's answer";
    const std::optional<std::string> early = program.pc.receiveCsiResponse(300ms);
    ASSERT_FALSE(early.has_value()) << "no answer of its box yet: " << *early << program.output();
    ASSERT_TRUE(program.sendByGateway(boxResult(*box, 1)));
    const std::string confirmed = response();
    EXPECT_TRUE(succeeded(confirmed)) << confirmed << program.output();

    // Refused: the script fails.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(messageBox(1))));
    const std::optional<long> second = waitForBox(2);
    ASSERT_TRUE(second.has_value()) << program.output();
    EXPECT_NE(*second, *box);
    ASSERT_TRUE(program.sendByGateway(boxResult(*second, 0)));
    const std::string refused = response();
    EXPECT_NE(refused.find("onCmdExecuterFailed"), std::string::npos) << refused << program.output();

    // A script that waits for the next input: inputs go in until one arrives while it waits.
    ASSERT_TRUE(program.pc.sendCsiScript(
        apptest::script(element("CCmdUICInput", "<Text>\"go\"</Text><WaitForInput>1 </WaitForInput>"))));
    std::optional<std::string> waited;
    const auto giveUp = std::chrono::steady_clock::now() + apptest::kScriptBound;
    while (!waited.has_value() && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_TRUE(program.sendByGateway(input("go")));
        waited = program.pc.receiveCsiResponse(200ms);
    }
    ASSERT_TRUE(waited.has_value()) << program.output();
    EXPECT_TRUE(succeeded(*waited)) << *waited;

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
