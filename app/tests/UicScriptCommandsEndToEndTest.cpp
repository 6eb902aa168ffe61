// The UI's script commands in the real program: a script on the PC link (port 2) asks for a message
// box and waits; the box shows until the user touches its button (here its OK button, touched
// through the message gateway while the script waits: the confirmation, result 1 of the script's
// box), and the script succeeds exactly when that is the result it requested. Typed-in texts come through the
// message gateway (port 6), as another component would send them.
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

// A press and a release at the screen point, as the pointing device reports them.
std::string touchAt(int action, int x, int y)
{
    return "<Message TYPE=\"CMsgPDCPointingStateChanged\"><Action>" + std::to_string(action) +
           " </Action><Button>1 </Button><PositionX>" + std::to_string(x) + " </PositionX><PositionY>" +
           std::to_string(y) + " </PositionY></Message>";
}

// The OK button of the box that the script asks for, in the window (the machine screen lies at
// its place in the simulation window).
constexpr int kOkX = apptest::kMachineScreenLeft + 435;
constexpr int kOkY = apptest::kMachineScreenTop + 237;

class UicScriptCommandsEndToEnd : public ::testing::Test {
protected:
    // The script's response once the box has been answered: touches of the box's OK button go
    // in until the response comes (the first may come before the box is open).
    std::string answeredByOk()
    {
        std::optional<std::string> body;
        const auto giveUp = std::chrono::steady_clock::now() + apptest::kScriptBound;
        while (!body.has_value() && std::chrono::steady_clock::now() < giveUp) {
            EXPECT_TRUE(program.sendByGateway(touchAt(1, kOkX, kOkY)));
            EXPECT_TRUE(program.sendByGateway(touchAt(0, kOkX, kOkY)));
            body = program.pc.receiveCsiResponse(500ms);
        }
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

TEST_F(UicScriptCommandsEndToEnd, TheBoxShowsUntilItsButtonIsTouchedAndTheScriptSucceedsOnlyWhenItAskedForThatResult)
{
    ASSERT_TRUE(program.start());

    // The box stays until its OK button is touched: result 1, the one the script asked for.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(messageBox(1))));
    const std::string confirmed = answeredByOk();
    EXPECT_TRUE(succeeded(confirmed)) << confirmed << program.output();

    // Another requested result than the one touched: the script fails.
    ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(messageBox(0))));
    const std::string refused = answeredByOk();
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
