// Sewing in the real program: the sewing controller runs (sewing mode entered and working) and
// holds the sewing-mode upper-shaft control, so the pedal runs the shaft and each turn passes the
// stitch road's trigger window and the stitch counter's; releasing the pedal stops the needle up
// and publishes the sewn stitches, and a mode change to Setup makes sewing silent. Driven over the
// PC link, whose script speaks for the manual speed sensor. The real sensor speaks too: once the
// controller has activated it, it reports the resting pedal (a stop), so the script presses the
// pedal only after that report was answered; a press before it would be stopped by it.
// FIXME: the stitches that each turn fetches (needle and feed set-points, the pattern's tension)
// come once the processor hands out the selected pattern's commands; the return from Setup joins
// then.
#include "app/tests/AppTestSupport.h"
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

constexpr std::int32_t kStitchesTotalSewingId = 475; // KVD_STITCHES_TOTAL_SEWING

std::string pedal(int state, int percent)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgMSSSet\"><State>" + std::to_string(state) + " </State><Value>" +
                                  std::to_string(percent) + " </Value></Message>");
}

std::string modeChange(int runMode)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgMACChangeSystemMode\"><RunMode>" + std::to_string(runMode) +
                                  " </RunMode><SubMode>0 </SubMode></Message>");
}

class SewingEndToEnd : public ::testing::Test {
protected:
    std::optional<double> waitForValue(std::int32_t id, double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, id, low, high, bound);
    }
    bool succeeded(const std::string& commands)
    {
        return program.runScript(commands).find("onCmdExecuterSuccessful") != std::string::npos;
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine",
                           {"--trace", "SWC=Info", "--trace", "USC=Info", "--trace", "MSSZB2=Info"}};
};

TEST_F(SewingEndToEnd, ThePedalRunsTheShaftThroughTheSewingControllerAndSetupSilencesSewing)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(" >>>>>>>>>> sewingWorkingEnter ")) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    const std::string circuitActive = "<Message TYPE=\"CMsgUSSState\">\r\n<Active>1 </Active>\r\n</Message>\r\n";
    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, circuitActive));
    ASSERT_TRUE(program.pc.receiveText(apptest::kGatewaySendPort).has_value()) << program.output();
    // The sewing controller holds its control, and the sensor that it activated has reported the
    // resting pedal and had its stop answered.
    ASSERT_TRUE(program.waitForOutput("Start USC")) << program.output();
    ASSERT_TRUE(program.waitForOutput("MSSZB2/Info/Default> enter runConnect")) << program.output();

    // The pedal pressed to half: the sewing controller's control runs the shaft at
    // 5 + (1000 - 5) * 50 / 100 rpm.
    ASSERT_TRUE(succeeded(pedal(0, 0) + pedal(1, 50))) << program.output();
    std::optional<double> running = waitForValue(apptest::kCurrentSpeedId, 490, 514, 20s);
    ASSERT_TRUE(running.has_value()) << program.output();
    ASSERT_NEAR(*running, 502, 12) << program.output();
    // Each turn passes the trigger window, where the distributor fetches the stitch.
    EXPECT_TRUE(program.waitForOutput("CSwcClockGenerator::relativeCoordsActiveEnter()")) << program.output();

    // Released: the needle stops in its upper window.
    ASSERT_TRUE(succeeded(pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kShaftPositionId));
    std::optional<double> degrees = waitForValue(apptest::kShaftPositionId, 0, 360, 10s);
    ASSERT_TRUE(degrees.has_value()) << program.output();
    EXPECT_TRUE(*degrees >= 350.0 || *degrees < 12.5) << *degrees;
    // The turns passed the stitch counter's window in Sewing: the stopped drive publishes them.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchesTotalSewingId));
    std::optional<double> counted = waitForValue(kStitchesTotalSewingId, 1, 1e9, 20s);
    ASSERT_TRUE(counted.has_value()) << program.output();
    EXPECT_GE(*counted, 1) << program.output();

    // Setup makes sewing silent: the window triggers are dropped until sewing resumes.
    ASSERT_TRUE(succeeded(modeChange(3))) << program.output();
    EXPECT_TRUE(program.waitForOutput(" -----> silent entered")) << program.output();
    EXPECT_TRUE(program.waitForOutput("CSwcClockGenerator::silent entered")) << program.output();
    program.expectOrderlyEnd();
}

} // namespace
