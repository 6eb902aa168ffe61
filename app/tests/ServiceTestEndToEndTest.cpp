// A service test driven from a PC on the real program: a script on the PC link (port 2) puts the
// machine into Service with the main motor's test sub-mode; the test start command goes in through
// the message gateway (port 6) and the service UI runs the sub-mode's script from
// "servicescriptsstandard.zip". Through the gateway's forwarding (port 5) the PC sees the test
// running, the script's output lines and the test passed; its confirmation brings the machine back
// to Service/Idle. A sub-mode without a script answers nothing.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::changeRunMode;
using apptest::kGatewayForwardPort;
using apptest::RunningProgram;
using namespace std::chrono_literals;

class ServiceTestEndToEnd : public ::testing::Test {
protected:
    void forward(const char* name)
    {
        ASSERT_TRUE(program.pc.sendText(kGatewayForwardPort, std::string("<Register> 1 </Register>\r\n<MessageName> \"") +
                                                                 name + "\" </MessageName>\r\n"));
    }
    // The forwarded messages until one contains the text (kept in seen); false when none came in
    // the bound.
    bool forwardedUntil(const std::string& text, std::chrono::seconds bound = 120s)
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<std::string> forwarded = program.pc.receiveText(kGatewayForwardPort, 2s);
            if (!forwarded.has_value()) {
                continue;
            }
            seen.push_back(*forwarded);
            if (forwarded->find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::string seenText() const
    {
        std::string all;
        for (const std::string& message : seen) {
            all += message + "\n";
        }
        return all;
    }
    // The index of the first message seen that holds both texts, or -1.
    int firstWith(const std::string& a, const std::string& b) const
    {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].find(a) != std::string::npos && seen[i].find(b) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "UICSrc=Info"}};
    std::vector<std::string> seen;
};

TEST_F(ServiceTestEndToEnd, APcRunsTheSubModesScriptSeesItsOutputAndItsConfirmationReturnsToServiceIdle)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgSRCTestResponse", "CMsgCMDOutput", "CMsgMACSystemModeChanged"}) {
        forward(name);
    }
    // From Sewing a service sub-mode stays with the sewing UI: the service UI takes over in Idle.
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Service", "Idle") + changeRunMode("Service", "TestMainMotor")))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::TestMainMotor")) << program.output();

    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
    ASSERT_TRUE(forwardedUntil("<Response>3")) << seenText() << program.output();
    const int running = firstWith("CMsgSRCTestResponse", "<Response>1");
    const int started = firstWith("CMsgCMDOutput", "Main motor: test started");
    const int rpm = firstWith("CMsgCMDOutput", "Main motor: 300 rpm reached");
    const int passed = firstWith("CMsgSRCTestResponse", "<Response>3");
    ASSERT_GE(running, 0) << seenText();
    EXPECT_LT(running, started) << seenText();
    EXPECT_LT(started, rpm) << seenText();
    EXPECT_LT(rpm, passed) << seenText();

    seen.clear();
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestUserConfirmed\"><Confirmation>0 </Confirmation></Message>"));
    ASSERT_TRUE(forwardedUntil("CMsgMACSystemModeChanged")) << seenText() << program.output();
    const int changed = firstWith("CMsgMACSystemModeChanged", "<RunMode>2 ");
    ASSERT_GE(changed, 0) << seenText();
    EXPECT_NE(seen[static_cast<std::size_t>(changed)].find("<SubMode>1 "), std::string::npos) << seenText();
    EXPECT_TRUE(kvdtest::waitUntil(
        [&] { return apptest::occurrences(program.output(), "******** Entering Service::Idle") == 2; }))
        << program.output();

    // The threader's test has no script: no response, and the load failure names the address.
    seen.clear();
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Service", "TestThreader"))) << program.output();
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
    ASSERT_TRUE(program.waitForOutput("servicescriptsstandard.zip|TestThreader.xml")) << program.output();
    EXPECT_FALSE(forwardedUntil("CMsgSRCTestResponse", 3s)) << seenText();
    program.expectOrderlyEnd();
}

} // namespace
