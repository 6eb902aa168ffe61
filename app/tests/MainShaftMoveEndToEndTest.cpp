// The main shaft moves on order in the real program: the PC link's message gateway reports the
// safety circuit active and orders an endless run at 600 rpm, which the published shaft speed,
// subscribed on port 1, reads within 2 %; a script's order for the needle-stop window at 300 rpm
// ends with State 0 and the shaft standing in the window; "STOP" ends at once and the speed falls
// to 0.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::element;
using apptest::RunningProgram;

std::string moveOrder(const std::string& window, int rpm)
{
    return element("CCmdUMSMoveToWindow", "<WindowName>\"" + window +
                                              "\"</WindowName><SoftStop>0 </SoftStop><Direction>1 </Direction>"
                                              "<Rotations>0 </Rotations><Speed>" +
                                              std::to_string(rpm) + " </Speed><TimeoutMs>20000 </TimeoutMs>");
}

class MainShaftMoveEndToEnd : public ::testing::Test {
protected:
    std::optional<double> nextValue(std::int32_t id, std::chrono::milliseconds wait)
    {
        return apptest::nextPublishedValue(program.pc, id, wait);
    }
    std::optional<double> waitForValue(std::int32_t id, double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, id, low, high, bound);
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine"};
};

TEST_F(MainShaftMoveEndToEnd, TheShaftRunsAtItsSpeedAndStopsInTheNamedWindow)
{
    ASSERT_TRUE(program.start());
    // The sewing UI selects its start stitch after the start: the shaft is driven once it has.
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    EXPECT_EQ(nextValue(apptest::kCurrentSpeedId, 10s), 0.0) << program.output();

    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgUMSMoveToWindow\">\r\n<WindowName>\"\"</WindowName>\r\n"
                                      "<SoftStop>0 </SoftStop>\r\n<Direction>1 </Direction>\r\n"
                                      "<Rotations>0 </Rotations>\r\n<Speed>600 </Speed>\r\n</Message>\r\n"));
    ASSERT_TRUE(apptest::waitForRunningSpeed(program.pc, 600, 20s)) << program.output();

    const std::string stopped = program.runScript(moveOrder("USC_NeedleStopTop", 300));
    EXPECT_NE(stopped.find("onCmdExecuterSuccessful"), std::string::npos) << stopped << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();

    // The window is 140..4 of 144 increments: from 350 degrees to the end of 10.
    ASSERT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();

    const std::string stop = program.runScript(moveOrder("STOP", 0));
    EXPECT_NE(stop.find("onCmdExecuterSuccessful"), std::string::npos) << stop;
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
