// The real program's key-code map: on a fresh machine root the first use takes in the factory map
// from the internal drive and keeps it in the working folder's archive; a script from the PC that
// waits for the start/stop key's virtual function succeeds when a key message of that key arrives,
// and the program stays in Sewing.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using apptest::RunningProgram;

std::string checkFunction(int functionId, int timeoutMs)
{
    return "<Element TYPE=\"CCmdVFMCheckFunction\"><TimeoutMs>" + std::to_string(timeoutMs) +
           " </TimeoutMs><FunctionId>" + std::to_string(functionId) + " </FunctionId></Element>";
}

TEST(KeyFunctionEndToEnd, TheStoredMapBindsTheStartStopKeyToItsFunction)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root);
    ASSERT_TRUE(program.start());
    const fs::path importFile = fs::path(root) / "V" / "Config" / "Machine" / "VFM" / "KeyCodeMap1.xml";
    // The machine controller's start-up keys use the map at the start.
    EXPECT_FALSE(fs::exists(importFile)) << "taken in";
    EXPECT_TRUE(fs::exists(fs::path(root) / "work" / "Configuration.oba"));

    // Nothing presses the key: the wait ends at its time-out.
    const std::string timedOut = program.runScript(checkFunction(32, 10));
    EXPECT_NE(timedOut.find("onCmdExecuterFailed"), std::string::npos) << timedOut;

    // The start/stop key (key code 6) pressed while the wait runs.
    const std::string pressKey = "<Command2 TYPE=\"CCmdComposite\"><Commands>"
                                 "<Element TYPE=\"CCmdWait\"><TimeoutMs>2000 </TimeoutMs></Element>"
                                 "<Element TYPE=\"CCmdMsg\"><Message TYPE=\"CMsgKICKeyStateChanged\">"
                                 "<KeyCode>6 </KeyCode><KeyPressed>1 </KeyPressed></Message></Element>"
                                 "</Commands></Command2>";
    const std::string waitForFunction = "<Command1 TYPE=\"CCmdVFMCheckFunction\"><TimeoutMs>60000 </TimeoutMs>"
                                        "<FunctionId>32 </FunctionId></Command1>";
    const std::string pressed =
        program.runScript("<Element TYPE=\"CCmdParallel\">" + waitForFunction + pressKey + "</Element>");
    EXPECT_NE(pressed.find("onCmdExecuterSuccessful"), std::string::npos) << pressed << program.output();
    EXPECT_EQ(program.output().find("key-code map is empty"), std::string::npos) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
