// The machine controller as the mode master of the real program: it registers as such, starts the
// machine in Sewing, and a script on the PC link (port 2) changes to Service and back with
// CCmdMACChangeSystemMode; each change first blocks the main drive's start.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::changeRunMode;
using apptest::RunningProgram;

TEST(ModeChangeEndToEnd, TheMachineControllerStartsInSewingAndAScriptChangesToServiceAndBack)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine", {"--trace", "CMsgUMSDisableStart=Info"});
    ASSERT_TRUE(program.start());
    const std::string started = program.output();
    EXPECT_NE(started.find("Modemaster in this session is: MAC"), std::string::npos) << started;
    EXPECT_EQ(started.find("Multiple modemasters!"), std::string::npos) << started;

    const std::string response =
        program.runScript(changeRunMode("Service", "Idle") + changeRunMode("Sewing", "Default"));
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();

    const std::string output = program.output();
    const std::size_t service = output.find("******** Entering Service::Idle *********");
    ASSERT_NE(service, std::string::npos) << output;
    const std::size_t back = output.find(apptest::kEnteringSewing, service);
    ASSERT_NE(back, std::string::npos) << output;
    // The start block goes out before each change is prepared.
    const std::size_t firstBlock = output.find("CMsgUMSDisableStart  Set=1", started.size());
    ASSERT_NE(firstBlock, std::string::npos) << output;
    EXPECT_LT(firstBlock, service);
    const std::size_t secondBlock = output.find("CMsgUMSDisableStart  Set=1", service);
    ASSERT_NE(secondBlock, std::string::npos) << output;
    EXPECT_LT(secondBlock, back);

    // The machine is in Sewing again and takes the next script.
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

} // namespace
