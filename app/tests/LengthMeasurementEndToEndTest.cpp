// Length measurement and the presser-foot family in the real program. The pedal, pressed by a
// PC-link script, runs the shaft; the script steps the length sensor's counter item while the
// shaft turns and releases the pedal. No stitch sets a length-control mode, so the measurement
// reads no window per stitch: once the shaft has come to rest it sends one CMsgLMSValueChanged
// with all the counts moved, which the message gateway forwards. The attached foot is the
// standard one (its optical code 0); a foot of another family selected afterwards makes the
// presser-foot loader refuse the next start, and the standard foot selected again lets the
// pedal run the shaft.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::element;
using apptest::pauseMs;
using apptest::pedal;
using apptest::selectFoot;
using apptest::RunningProgram;

// The message gateway's port that forwards the machine's messages of registered classes.
constexpr std::uint8_t kForwardPort = 5;

// The operator's (or a script's) change of the length sensor's counter item.
std::string counter(int value)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgPFEChangeItemValue\"><itemId>\"LmsAbCounter\"</itemId><value>" +
                                  std::to_string(value) + " </value></Message>");
}

// The Delta of a forwarded CMsgLMSValueChanged; none for another text.
std::optional<long> deltaOf(const std::string& text)
{
    const std::string tag = "<Delta>";
    const std::size_t at = text.find(tag);
    if (text.find("\"CMsgLMSValueChanged\"") == std::string::npos || at == std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text.substr(at + tag.size(), 16));
}

class LengthMeasurementEndToEnd : public ::testing::Test {
protected:
    std::optional<double> waitForSpeed(double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, low, high, bound);
    }
    // The deltas forwarded until one arrives after the shaft stood still (or the bound passes).
    std::vector<long> forwardedDeltas(std::chrono::seconds bound)
    {
        std::vector<long> deltas;
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            std::optional<std::string> text = program.pc.receiveText(kForwardPort, 1s);
            if (!text.has_value()) {
                if (!deltas.empty()) {
                    break;
                }
                continue;
            }
            if (std::optional<long> delta = deltaOf(*text)) {
                deltas.push_back(*delta);
            }
        }
        return deltas;
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{
        folder / "machine",
        {"--trace", "USC=Info", "--trace", "MSSZB2=Info", "--trace", "LMS=Info", "--trace", "PFRTalix2=Info"}};
};

TEST_F(LengthMeasurementEndToEnd, TheCountsMovedWhileSewingArriveAtRestAndAFootOfAnotherFamilyRefusesTheStart)
{
    ASSERT_TRUE(program.start());
    // The sewing UI selects its start stitch after the start: the shaft is driven once it has.
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();
    ASSERT_TRUE(program.pc.sendText(
        kForwardPort, "<Register> 1 </Register>\r\n<MessageName> \"CMsgLMSValueChanged\" </MessageName>\r\n"));
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));

    // Pressed to half: the shaft runs, and the measurement started with it.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(apptest::waitForRunningSpeed(program.pc, 502, 20s)) << program.output();
    // The fabric moves under the sensor while the shaft turns; then the pedal is released.
    ASSERT_TRUE(program.scriptSucceeds(counter(40) + pauseMs(50) + counter(80) + pauseMs(50) + counter(123) +
                                       pauseMs(100) + pedal(0, 0)))
        << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    EXPECT_EQ(forwardedDeltas(20s), std::vector<long>{123}) << "one delta at rest, none per stitch\n"
                                                            << program.output();
    EXPECT_EQ(program.output().find("registerWindow made"), std::string::npos) << program.output();

    // A foot of another family than the attached standard foot: the start is refused.
    ASSERT_TRUE(program.scriptSucceeds(selectFoot("20"))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    EXPECT_TRUE(program.waitForOutput("the selected presser foot does not fit the attached one: start refused"))
        << program.output();
    std::optional<double> refused = waitForSpeed(100, 2000, 4s);
    EXPECT_FALSE(refused.has_value() && *refused >= 100) << "the shaft must not start\n" << program.output();

    // The standard foot again: the pedal runs the shaft.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + selectFoot("1C"))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(pedal(1, 50))) << program.output();
    EXPECT_TRUE(apptest::waitForRunningSpeed(program.pc, 502, 20s)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();

    const std::string output = program.output();
    for (const char* failure : {"LMS/Error", "PFRTalix2/Error", "USC/Error", "SW Failure"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
