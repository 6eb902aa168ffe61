// The main motor's speed calibration by script in the real program: two calibration points
// recorded from the factory law (their measured speeds set by the script, as the shaft would have
// turned them), the line through them requested as the new factor and offset, which the drive's
// calibration set takes.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::variableOf;

std::string getSpeed(const char* name, int refSpeed)
{
    return element("CCmdUMSCalibrationGetSpeed",
                   std::string("<Name>\"") + name + "\"</Name><RefSpeed>" + std::to_string(refSpeed) + " </RefSpeed>");
}

std::string setVariable(const char* name, double value)
{
    return element("CCmdSetVariable",
                   std::string("<Name>\"") + name + "\"</Name><Value>" + std::to_string(value) + "</Value>");
}

std::string parameterToVariable(const char* parameter, const char* variable)
{
    return element("CCmdPARParameterToVariable", std::string("<ParamName>\"") + parameter +
                                                     "\"</ParamName><Variable>\"" + variable +
                                                     "\"</Variable><UpdatePermanently>0 </UpdatePermanently>");
}

TEST(SpeedCalibrationEndToEnd, AScriptCalibrationWritesFactorAndOffset)
{
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    // The factory law: ((rpm - 100) * 525 + 55000) / 10.
    const std::string recorded =
        program.runScript(getSpeed("low", 300) + getSpeed("high", 800) + setVariable("low_realspeed", 290) +
                          setVariable("high_realspeed", 780) +
                          element("CCmdUMSCalibrationCalculate", "<Name1>\"high\"</Name1><Name2>\"low\"</Name2>"));
    EXPECT_NE(recorded.find("onCmdExecuterSuccessful"), std::string::npos) << recorded << program.output();
    EXPECT_EQ(variableOf(recorded, "low_dac"), 16000.0) << recorded;
    EXPECT_EQ(variableOf(recorded, "high_dac"), 42250.0) << recorded;

    // factor = (42250 - 16000) * 10 / (780 - 290), truncated; offset = 42250 * 10 - 680 * factor.
    const std::string read = program.runScript(element("CCmdWait", "<TimeoutMs>200 </TimeoutMs>") +
                                               parameterToVariable("SRC_CALIBRATION_SPEED_FACTOR", "factor") +
                                               parameterToVariable("SRC_CALIBRATION_SPEED_OFFSET", "offset"));
    EXPECT_EQ(variableOf(read, "factor"), 535.0) << read;
    EXPECT_EQ(variableOf(read, "offset"), 58700.0) << read;
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
