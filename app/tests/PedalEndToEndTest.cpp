// The pedal runs the shaft in the real program: the sewing controller takes the sewing-mode
// controller once it sews, which activates the manual speed sensor; the emulated pedal,
// pressed through its operating item as the control window does, is a key sense of the safety
// circuit, whose clocks make the emulated hardware enable the main motor; the circuit becomes
// active, the sensor's start reaches the controller and the shaft turns at the speed of pedal and
// slider. Released, the needle stops in "USC_NeedleStopTop".
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

class PedalEndToEnd : public ::testing::Test {
protected:
    // The operator moves an item of the control window.
    void setItem(const char* item, int value)
    {
        ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange(item, value)));
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{
        folder / "machine",
        {"--trace", "USS=Info", "--trace", "MSSZB2=Info", "--trace", "USC=Info", "--trace", "UMS_CDrive=Info"}};
};

TEST_F(PedalEndToEnd, ThePedalRunsTheShaftThroughTheSafetyCircuitAndItsReleaseStopsTheNeedleUp)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    // The sensor is active and the plugged-in pedal has rested long enough to run the shaft.
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));

    // Pressed fully with the slider at half: 50 %, 5 + (1000 - 5) * 50 / 100 rpm.
    setItem("FootControl", 200);
    ASSERT_TRUE(program.waitForOutput("Input FootControlActive high")) << program.output();
    ASSERT_TRUE(program.waitForOutput("Input MotorStopControl high")) << program.output();
    // The drive is ordered the pedal's speed. The shaft then turns, but how fast the emulated shaft
    // follows in wall-clock time is the host's affair: a loaded host drops emulator ticks and holds
    // the shaft's steps while the drive's thread lags, so the measured speed can stay well below
    // the order (430 to 460 rpm seen), never above it.
    ASSERT_TRUE(program.waitForOutput("UMS_CDrive/Info/Default> onSetSpeed: 502 ")) << program.output();
    std::optional<double> last;
    std::optional<double> running =
        apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 100, 514, 20s, &last);
    ASSERT_TRUE(running.has_value()) << "last published speed: " << (last ? std::to_string(*last) : "none") << "\n"
                                     << program.output();

    setItem("FootControl", 0);
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    ASSERT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();
    // Without a key sense and without the drive's hold the circuit falls back, and the hardware's
    // mono-flop, no longer retriggered, disables the motor.
    EXPECT_TRUE(program.waitForOutput("Input MotorStopControl low", 10s)) << program.output();

    const std::string output = program.output();
    for (const char* failure : {"USS/Error", "MSSZB2/Error", "USC/Error", "SW Failure"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
