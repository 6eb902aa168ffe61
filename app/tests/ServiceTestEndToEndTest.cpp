// A service test driven from a PC on the real program: a script on the PC link (port 2) puts the
// machine into Service with the main motor's test sub-mode; the test start command goes in through
// the message gateway (port 6) and the service UI runs the sub-mode's script from
// "servicescriptsstandard.zip". Through the gateway's forwarding (port 5) the PC sees the test
// running, the script's output lines and the test passed; its confirmation brings the machine back
// to Service/Idle. A sub-mode without a script answers nothing.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using apptest::changeRunMode;
using apptest::RunningProgram;
using namespace std::chrono_literals;

class ServiceTestEndToEnd : public ::testing::Test {
protected:
    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "UICSrc=Info"}};
    apptest::ForwardedMessages forwarded{program.pc};
};

TEST_F(ServiceTestEndToEnd, APcRunsTheSubModesScriptSeesItsOutputAndItsConfirmationReturnsToServiceIdle)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgSRCTestResponse", "CMsgCMDOutput", "CMsgMACSystemModeChanged"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    // From Sewing a service sub-mode stays with the sewing UI: the service UI takes over in Idle.
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Service", "Idle") + changeRunMode("Service", "TestMainMotor")))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::TestMainMotor")) << program.output();

    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
    ASSERT_TRUE(forwarded.until("<Response>3")) << forwarded.all() << program.output();
    const int running = forwarded.first({"CMsgSRCTestResponse", "<Response>1"});
    const int started = forwarded.first({"CMsgCMDOutput", "Main motor: test started"});
    const int rpm = forwarded.first({"CMsgCMDOutput", "Main motor: 300 rpm reached"});
    const int passed = forwarded.first({"CMsgSRCTestResponse", "<Response>3"});
    ASSERT_GE(running, 0) << forwarded.all();
    EXPECT_LT(running, started) << forwarded.all();
    EXPECT_LT(started, rpm) << forwarded.all();
    EXPECT_LT(rpm, passed) << forwarded.all();

    forwarded.clear();
    ASSERT_TRUE(
        program.sendByGateway("<Message TYPE=\"CMsgSRCTestUserConfirmed\"><Confirmation>0 </Confirmation></Message>"));
    ASSERT_TRUE(forwarded.until("CMsgMACSystemModeChanged")) << forwarded.all() << program.output();
    const int changed = forwarded.first({"CMsgMACSystemModeChanged", "<RunMode>2 "});
    ASSERT_GE(changed, 0) << forwarded.all();
    EXPECT_NE(forwarded.text(changed).find("<SubMode>1 "), std::string::npos) << forwarded.all();
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle") == 2;
    })) << program.output();

    // The threader's test has no script: no response, and the load failure names the address.
    forwarded.clear();
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Service", "TestThreader"))) << program.output();
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
    ASSERT_TRUE(program.waitForOutput("servicescriptsstandard.zip|TestThreader.xml")) << program.output();
    EXPECT_FALSE(forwarded.until("CMsgSRCTestResponse", 3s)) << forwarded.all();
    program.expectOrderlyEnd();
}

} // namespace
