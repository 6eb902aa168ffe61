// The real program against extreme numbers from a PC that the machine takes as limits and counts:
// window speed limits and minimum times whose 32-bit products wrap round to 0, sent as messages
// and as a script command, and service corrections of the stitch and time counters whose sums
// overflow. Each is refused with an Error line naming it; the machine stays in Sewing, its pedal
// still runs the shaft, and it ends in order.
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
using apptest::RunningProgram;

std::string maxSpeed(const std::string& window, const std::string& rpm)
{
    return "<Message TYPE=\"CMsgUMSPositionSetMaxSpeed\"><WindowName>\"" + window + "\"</WindowName><SpeedRpm>" + rpm +
           " </SpeedRpm><UseBrake>1 </UseBrake></Message>";
}

std::string minWindowTime(const std::string& window, const std::string& us)
{
    return "<Message TYPE=\"CMsgUMSPositionSetMinWindowTime\"><WindowName>\"" + window + "\"</WindowName><MinTimeUs>" +
           us + " </MinTimeUs><UseBrake>1 </UseBrake></Message>";
}

TEST(OutsideNumbersEndToEnd, WrappingLimitsAndOverflowingCountersAreRefusedAndTheMachineSewsOn)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine", {"--trace", "USC=Info", "--trace", "MSSZB2=Info"});
    ASSERT_TRUE(program.start());

    ASSERT_TRUE(program.sendByGateway(maxSpeed("USC_NeedleStopTop", "268435456")));
    ASSERT_TRUE(program.sendByGateway(maxSpeed("USC_NeedleStopTop", "2147483648")));
    ASSERT_TRUE(program.sendByGateway(minWindowTime("MAC_Stitchcounter", "268433156")));
    EXPECT_FALSE(program.scriptSucceeds(apptest::element(
        "CCmdUMSPositionSetMaxSpeed", "<WindowName>\"USC_NeedleStopTop\"</WindowName><MaxSpeed>\"268435456\"</MaxSpeed>"
                                      "<UseBrake>1</UseBrake><Permanent>0</Permanent>")));
    for (const char* line :
         {"CMsgUMSPositionSetMaxSpeed: SpeedRpm 268435456 for window USC_NeedleStopTop is beyond 5000",
          "CMsgUMSPositionSetMaxSpeed: SpeedRpm 2147483648 for window USC_NeedleStopTop is beyond 5000",
          "CMsgUMSPositionSetMinWindowTime: MinTimeUs 268433156 for window MAC_Stitchcounter is beyond 60000000",
          "MaxSpeed 268435456 is out of range 0..5000"}) {
        EXPECT_TRUE(program.waitForOutput(line)) << line << "\n" << program.output();
    }

    // Each sewing counter at the 32-bit maximum, and the power-on time at the minimum.
    constexpr std::int32_t kMax = 2147483647;
    const struct {
        std::int32_t id;
        std::int32_t value;
    } corrections[] = {{475, kMax}, {476, kMax}, {477, kMax}, {471, kMax}, {472, kMax}, {468, -kMax - 1}};
    for (const auto& c : corrections) {
        ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, apptest::changeRequest(c.id, c.value)));
    }
    EXPECT_TRUE(program.waitForOutput("the counter 476 cannot be 2147483647")) << program.output();
    EXPECT_TRUE(program.waitForOutput("the counter 468 cannot be -2147483648")) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, 474));
    const std::optional<double> total = apptest::waitForPublishedValue(program.pc, 474, kMax, kMax, 20s);
    ASSERT_TRUE(total.has_value()) << program.output();
    EXPECT_EQ(*total, kMax) << "the sewing stitches alone; the others were refused";

    // The pedal still runs the shaft and its release stops it.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControl", 200)));
    EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 100, 514, 20s).has_value())
        << program.output();
    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControl", 0)));
    EXPECT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();

    program.expectStillInSewing();
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

} // namespace
