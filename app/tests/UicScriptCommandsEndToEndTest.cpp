// The UI's script commands in the real program, while the message boxes are answered by the UI's
// stand-in factory: a script on the PC link (port 2) asks for a message box and waits; the stand-in
// answers the box with its default result (the confirmation, result 1 of the script's box) and
// traces it, and the script succeeds exactly when that is the result it requested. Typed-in texts come
// through the message gateway (port 6), as another component would send them.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using apptest::element;
using apptest::RunningProgram;
using namespace std::chrono_literals;

std::string input(const std::string& text)
{
    return "<Message TYPE=\"CMsgUICInput\"><Text>\"" + text + "\"</Text></Message>";
}

std::string messageBox(int requestedResult)
{
    return element("CCmdUICMessageBox", "<BoxType>1 </BoxType><Text>\"Hello\"</Text><RequestedResult>" +
                                            std::to_string(requestedResult) + " </RequestedResult>");
}

class UicScriptCommandsEndToEnd : public ::testing::Test {
protected:
    // The boxes that the stand-in has answered so far: its trace lines.
    std::vector<std::string> answeredBoxes() const
    {
        std::istringstream output(program.output());
        std::vector<std::string> lines;
        for (std::string line; std::getline(output, line);) {
            if (line.find("UICTalix0/Info/Default> ") != std::string::npos &&
                line.find("answered with its default result") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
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
    RunningProgram program{folder / "machine", {"--trace", "UICTalix0=Info"}};
};

TEST_F(UicScriptCommandsEndToEnd, TheStandInAnswersEveryBoxWithItsDefaultResultAndTheScriptSucceedsOnlyWhenItAskedForIt)
{
    ASSERT_TRUE(program.start());

    // The box is answered at once: nothing can be typed in while it is open.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(messageBox(1))));
    const std::string confirmed = response();
    EXPECT_TRUE(succeeded(confirmed)) << confirmed << program.output();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return answeredBoxes().size() >= 1; }, apptest::kScriptBound))
        << program.output();
    EXPECT_NE(answeredBoxes()[0].find("Message box type 0 \"Hello\" answered with its default result 0"),
              std::string::npos)
        << answeredBoxes()[0];

    // Another requested result than the default: the script fails.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(messageBox(0))));
    const std::string refused = response();
    EXPECT_NE(refused.find("onCmdExecuterFailed"), std::string::npos) << refused << program.output();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return answeredBoxes().size() == 2; }, apptest::kScriptBound))
        << program.output();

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
