// The IO script commands in the real program: a script sent on the PC link writes an emulated
// digital output of the factory namespace, waits until the input that the network derives from it
// shows the value, and reads it back into a variable; the response carries the variables. A script
// naming a point the machine does not have fails, and the program runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

// The main motor's direction output, and the measured direction that the namespace takes from it.
constexpr const char* kOutput = "\"eDO_MainMachineDirection\"";
constexpr const char* kInput = "\"eDI_MainDriveDirection\"";

// Waits up to two seconds of machine time for the input to show the value.
std::string checkInput(int value)
{
    return element("CCmdIOPDigitalInputCheckValue", "<TimeoutMs>2000 </TimeoutMs><Name>" + std::string(kInput) +
                                                        "</Name><Value>" + std::to_string(value) +
                                                        " </Value><PollingTimeMs>10 </PollingTimeMs>");
}

std::string inputToVariable(const std::string& variable)
{
    return element("CCmdIOPDigitalInputToVariable",
                   "<Name>" + std::string(kInput) + "</Name><Variable>\"" + variable + "\"</Variable>");
}

TEST(IoCommandsEndToEnd, ScriptWritesAnEmulatedOutputAndReadsItBackThroughTheMatchingInput)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    // The output starts at 1 (forward); 0 goes out as a literal, 1 again from a variable.
    const std::string commands =
        element("CCmdIOPDigitalOutputSetValue", "<Name>" + std::string(kOutput) + "</Name><Value>0 </Value>") +
        checkInput(0) + inputToVariable("back") +
        element("CCmdSetVariable", "<Name>\"forward\"</Name><Value>1 </Value>") +
        element("CCmdIOPVariableToDigitalOutput",
                "<Name>" + std::string(kOutput) + "</Name><Variable>\"forward\"</Variable>") +
        checkInput(1) + inputToVariable("again") +
        element("CCmdIOPRangesToVariables",
                "<Name>\"eAO_MainMotorSpeed\"</Name><VariableMinRange>\"lo\"</VariableMinRange>"
                "<VariableMaxRange>\"hi\"</VariableMaxRange>");
    const std::string response = program.runScript(commands);
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
    EXPECT_EQ(apptest::variableOf(response, "back"), 0.0) << response;
    EXPECT_EQ(apptest::variableOf(response, "again"), 1.0) << response;
    EXPECT_EQ(apptest::variableOf(response, "lo"), 0.0) << response;
    EXPECT_EQ(apptest::variableOf(response, "hi"), 65535.0) << response << "the DAC set-point";

    // A point the machine does not have.
    const std::string failed = program.runScript(
        element("CCmdIOPDigitalInputToVariable", "<Name>\"eDI_NoSuchInput\"</Name><Variable>\"none\"</Variable>"));
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.find("onCmdExecuterFailed"), std::string::npos) << failed;
    EXPECT_FALSE(apptest::variableOf(failed, "none").has_value()) << failed;

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
