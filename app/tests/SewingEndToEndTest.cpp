// Sewing in the real program: the sewing controller runs (sewing mode entered and working),
// starts with the first stitch of "Practical" and holds the sewing-mode upper-shaft control. A
// script selects the zigzag by its pattern number; the pedal runs the shaft, and each turn passes
// the stitch road's trigger window and the stitch counter's; releasing the pedal stops the needle
// up and publishes the sewn stitches; Setup makes sewing silent, and the return to Sewing makes it
// work again. Driven over the PC link, whose script speaks for the manual speed sensor and whose
// message gateway forwards the axes' set-points. The real sensor speaks too: once the controller
// has activated it, it reports the resting pedal (a stop), so the script presses the pedal only
// after that report was answered; a press before it would be stopped by it. While the pedal is
// held, a stitch-width or tension change on the parameter protocol reaches the next stitches.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::changeRequest;
using apptest::changeRunMode;
using apptest::element;
using apptest::pedal;
using apptest::RunningProgram;

constexpr std::int32_t kStitchesTotalSewingId = 475; // KVD_STITCHES_TOTAL_SEWING
constexpr std::int32_t kThreadTensionId = 300;       // KVD_THREAD_TENSION
constexpr std::int32_t kStitchScaleXId = 215;        // SEW_SCALE_X, the stitch width's scale
constexpr std::int32_t kStitchTensionId = 14;        // SEW_THREAD_TENSION
// The message gateway's port that forwards the machine's messages of registered classes.
constexpr std::uint8_t kSewingForwardPort = 5;

// The number in the element of the text; none when it is not there.
std::optional<double> sewingNumberIn(const std::string& text, const std::string& element)
{
    const std::size_t at = text.find("<" + element + ">");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stod(text.substr(at + element.size() + 2, 32));
}

// The machine's messages that the gateway forwarded, by class.
struct SewingMessages {
    std::vector<double> needle;       // CMsgNPXMoveToPositionMm, Mm
    std::vector<double> feed;         // CMsgFFYSetWorkFeedMm, FeedMm
    std::size_t feedsDone = 0;        // CMsgFFYWorkFeedStateChanged
    std::size_t needlesDone = 0;      // CMsgNPXStateChanged
    std::vector<double> tensionSteps; // CMsgTTAStepperStateChanged, PositionSteps (null ones left out)

    void take(const std::string& text)
    {
        if (text.find("\"CMsgTTAStepperStateChanged\"") != std::string::npos) {
            // A nullable number: "Value" only when there is one.
            const std::size_t at = text.find("<PositionSteps");
            const std::size_t value = at == std::string::npos ? at : text.find("<Value>", at);
            if (value != std::string::npos && value < text.find("</PositionSteps>", at)) {
                tensionSteps.push_back(std::stod(text.substr(value + 7, 16)));
            }
        } else if (text.find("\"CMsgNPXMoveToPositionMm\"") != std::string::npos) {
            needle.push_back(sewingNumberIn(text, "Mm").value_or(-1.0));
        } else if (text.find("\"CMsgFFYSetWorkFeedMm\"") != std::string::npos) {
            feed.push_back(sewingNumberIn(text, "FeedMm").value_or(-1.0));
        } else if (text.find("\"CMsgFFYWorkFeedStateChanged\"") != std::string::npos) {
            ++feedsDone;
        } else if (text.find("\"CMsgNPXStateChanged\"") != std::string::npos) {
            ++needlesDone;
        }
    }
};

// Asks for the stitch of the pattern number, as a script does.
std::string selectPattern(int number)
{
    return element("CCmdMsg",
                   "<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>" + std::to_string(number) + " </Nr></Message>");
}

class SewingEndToEnd : public ::testing::Test {
protected:
    std::optional<double> waitForValue(std::int32_t id, double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, id, low, high, bound);
    }

    // Starts the program, has the gateway forward the axes' set-points and the change requests,
    // selects the zigzag by its number and waits until the pedal may be pressed.
    void selectZigzagAndGetReady()
    {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForOutput(" >>>>>>>>>> sewingWorkingEnter ")) << program.output();
        ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"))) << program.output();
        // The set-points and requests of the selection itself are forwarded too.
        for (const char* name : {"CMsgNPXMoveToPositionMm", "CMsgNPXStateChanged", "CMsgFFYSetWorkFeedMm",
                                 "CMsgFFYWorkFeedStateChanged"}) {
            ASSERT_TRUE(
                program.pc.sendText(kSewingForwardPort, std::string("<Register> 1 </Register>\r\n<MessageName> \"") +
                                                            name + "\" </MessageName>\r\n"));
        }
        // The user interface's sewing control finds a number only once it has its stitch
        // catalogues and is subscribed to the selection, which on a loaded machine can be after the
        // first combination was loaded: the selection is sent again until the zigzag is loaded.
        bool loaded = false;
        for (int attempt = 0; attempt < 3 && !loaded; ++attempt) {
            ASSERT_TRUE(program.scriptSucceeds(selectPattern(2))) << program.output();
            loaded = program.waitForOutput(apptest::loadedStitch("Zigzag"), std::chrono::seconds(15));
        }
        ASSERT_TRUE(loaded) << program.output();
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
        ASSERT_TRUE(apptest::activateSafetyCircuit(program));
        ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    }
    // Releases the pedal: the shaft stops with the needle in its upper window.
    void releaseAndCheckTheStop()
    {
        ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
        ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
        ASSERT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine",
                           {"--trace", "SWC=Info", "--trace", "USC=Info", "--trace", "MSSZB2=Info"}};
};

TEST_F(SewingEndToEnd, ThePedalSewsTheZigzagSelectedByNumberAndSetupSilencesSewingUntilSewingReturns)
{
    ASSERT_NO_FATAL_FAILURE(selectZigzagAndGetReady());

    // The pedal pressed to half runs the shaft, each turn passing the trigger window.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 100, 1100, 20s).has_value()) << program.output();
    EXPECT_TRUE(program.waitForOutput("CSwcClockGenerator::relativeCoordsActiveEnter()")) << program.output();
    ASSERT_NO_FATAL_FAILURE(releaseAndCheckTheStop());
    // The turns passed the stitch counter's window in Sewing: the stopped drive publishes them.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchesTotalSewingId));
    std::optional<double> counted = waitForValue(kStitchesTotalSewingId, 1, 1e9, 20s);
    ASSERT_TRUE(counted.has_value()) << program.output();

    // Setup makes sewing silent: the window triggers are dropped until sewing resumes.
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Setup"))) << program.output();
    EXPECT_TRUE(program.waitForOutput(" -----> silent entered")) << program.output();
    EXPECT_TRUE(program.waitForOutput("CSwcClockGenerator::silent entered")) << program.output();
    // Back in Sewing, sewing works again and the pedal runs the shaft.
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Sewing"))) << program.output();
    EXPECT_TRUE(program.waitForOutput(" -----> silent exit")) << program.output();
    // The sensor is activated again with the run mode; a pedal pressed before it is ready would
    // be overtaken by its stop, as at the first press.
    ASSERT_TRUE(program.waitForOutputAfter(" -----> silent exit", apptest::kSensorReady)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    EXPECT_TRUE(waitForValue(apptest::kCurrentSpeedId, 100, 1100, 20s).has_value()) << program.output();
    ASSERT_NO_FATAL_FAILURE(releaseAndCheckTheStop());
    program.expectOrderlyEnd();
}

TEST_F(SewingEndToEnd, EachTurnSetsTheNeedleAndTheFeedOfTheZigzagAndItsTension)
{
    ASSERT_NO_FATAL_FAILURE(selectZigzagAndGetReady());
    SewingMessages before;
    while (std::optional<std::string> text = program.pc.receiveText(kSewingForwardPort, 500ms)) {
        before.take(*text);
    }
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 100, 1100, 20s).has_value()) << program.output();
    SewingMessages sewn;
    const auto sewing = std::chrono::steady_clock::now();
    while (sewn.needle.size() < 10 && std::chrono::steady_clock::now() - sewing < 60s) {
        if (std::optional<std::string> text = program.pc.receiveText(kSewingForwardPort, 1s)) {
            sewn.take(*text);
        }
    }
    ASSERT_NO_FATAL_FAILURE(releaseAndCheckTheStop());
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchesTotalSewingId));
    std::optional<double> counted = waitForValue(kStitchesTotalSewingId, 1, 1e9, 20s);
    ASSERT_TRUE(counted.has_value()) << program.output();
    while (std::optional<std::string> text = program.pc.receiveText(kSewingForwardPort, 1s)) {
        sewn.take(*text);
    }

    // One needle set-point a stitch, swinging by the zigzag's 3.5 mm around the centre; the feed
    // is the zigzag's 0.4 mm, set when the stitch was selected or at the first stitch and kept
    // (the feed axis sends a set-point only when the feed changes); the steppers report their moves.
    ASSERT_GE(sewn.needle.size(), 10u) << program.output();
    EXPECT_LE(static_cast<double>(sewn.needle.size()), *counted + 2.0);
    for (std::size_t index = 1; index < sewn.needle.size(); ++index) {
        EXPECT_NEAR(std::fabs(sewn.needle[index] - sewn.needle[index - 1]), 3.5, 0.01) << index;
        EXPECT_NEAR(sewn.needle[index] + sewn.needle[index - 1], 0.0, 0.01) << index;
    }
    std::vector<double> feeds = before.feed;
    feeds.insert(feeds.end(), sewn.feed.begin(), sewn.feed.end());
    ASSERT_FALSE(feeds.empty()) << program.output();
    EXPECT_NEAR(feeds.back(), 0.4, 0.001);
    EXPECT_GE(before.feedsDone + sewn.feedsDone, 1u);
    EXPECT_GE(sewn.needlesDone, sewn.needle.size() / 2);
    // The zigzag's tension, requested as KVD_THREAD_TENSION, is the machine's tension now.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kThreadTensionId));
    EXPECT_TRUE(waitForValue(kThreadTensionId, 0.499, 0.501, 20s).has_value()) << program.output();
    program.expectOrderlyEnd();
}

// The swing (mm) of the last `count` stitches when their needle set-points alternate around the
// centre by one and the same swing; none otherwise.
std::optional<double> lastStitchesSwing(const std::vector<double>& needle, std::size_t count)
{
    if (needle.size() < count + 1) {
        return std::nullopt;
    }
    const double swing = std::fabs(needle.back() - needle[needle.size() - 2]);
    for (std::size_t index = needle.size() - count; index < needle.size(); ++index) {
        if (std::fabs(std::fabs(needle[index] - needle[index - 1]) - swing) > 0.01 ||
            std::fabs(needle[index] + needle[index - 1]) > 0.01) {
            return std::nullopt;
        }
    }
    return swing;
}

std::string listed(const std::vector<double>& values)
{
    std::string text;
    for (double value : values) {
        text += std::to_string(value) + " ";
    }
    return text;
}

TEST_F(SewingEndToEnd, WidthAndTensionChangedFromThePcWhileThePedalIsHeldReachTheNeedleAndTheTensionStepper)
{
    ASSERT_NO_FATAL_FAILURE(selectZigzagAndGetReady());
    ASSERT_TRUE(program.pc.sendText(
        kSewingForwardPort,
        "<Register> 1 </Register>\r\n<MessageName> \"CMsgTTAStepperStateChanged\" </MessageName>\r\n"));
    SewingMessages sewn;
    while (std::optional<std::string> text = program.pc.receiveText(kSewingForwardPort, 500ms)) {
        sewn.take(*text);
    }
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    ASSERT_TRUE(waitForValue(apptest::kCurrentSpeedId, 100, 1100, 20s).has_value()) << program.output();

    // Receives the forwarded messages until the condition holds or the bound passes.
    const auto sewUntil = [&](const auto& condition, std::chrono::seconds bound) {
        const auto start = std::chrono::steady_clock::now();
        while (!condition() && std::chrono::steady_clock::now() - start < bound) {
            if (std::optional<std::string> text = program.pc.receiveText(kSewingForwardPort, 1s)) {
                sewn.take(*text);
            }
        }
        return condition();
    };
    const auto swingsBy = [&](double low, double high) {
        const std::optional<double> swing = lastStitchesSwing(sewn.needle, 3);
        return swing.has_value() && *swing >= low && *swing <= high;
    };
    // The zigzag's own swing of 3.5 mm first.
    ASSERT_TRUE(sewUntil([&] { return swingsBy(3.49, 3.51); }, 60s)) << listed(sewn.needle) << program.output();

    // Width 0 while the pedal stays pressed: within a few stitches the needle goes to the centre
    // and stays there while the next stitches are sewn (the controller traces each stitch's needle
    // position); then width 1 makes it swing again.
    const std::size_t beforeNarrow = sewn.needle.size();
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, changeRequest(kStitchScaleXId, 0)));
    ASSERT_TRUE(
        sewUntil([&] { return sewn.needle.size() > beforeNarrow && std::fabs(sewn.needle.back()) < 0.01; }, 60s))
        << listed(sewn.needle) << program.output();
    EXPECT_LE(sewn.needle.size() - beforeNarrow, 4u) << listed(sewn.needle);
    const std::size_t centred = sewn.needle.size();
    const std::size_t traced = program.output().size();
    const auto stitchesTracedSince = [&] {
        const std::string output = program.output();
        std::size_t count = 0;
        for (std::size_t at = output.find("> coords ", traced); at != std::string::npos;
             at = output.find("> coords ", at + 1)) {
            const std::size_t needle = output.find("NPX", at);
            if (needle < output.find('\n', at)) {
                count += output.compare(output.find_first_not_of(' ', needle + 3), 5, "0.000") == 0 ? 1 : 0;
            }
        }
        return count;
    };
    ASSERT_TRUE(sewUntil([&] { return stitchesTracedSince() >= 4; }, 60s)) << program.output();
    for (std::size_t index = centred; index < sewn.needle.size(); ++index) {
        EXPECT_NEAR(sewn.needle[index], 0.0, 0.01) << index << ": " << listed(sewn.needle);
    }
    const std::size_t beforeWide = sewn.needle.size();
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, changeRequest(kStitchScaleXId, 1)));
    // A width of 1 swings the needle again, around the centre. The width is a share of the needle's
    // whole range of 9 mm, not of the stitch's own 3.5 mm (its own width is 0.389): 1 asks for the
    // whole range and is held to the widest that the foot, needle and plate allow (-4.1 to 4.1 mm):
    // 0.911, a swing of 8.2 mm.
    ASSERT_TRUE(sewUntil([&] { return swingsBy(8.19, 8.21); }, 60s)) << listed(sewn.needle) << program.output();
    EXPECT_TRUE(program.waitForOutput("ScaleX 0.911")) << program.output();
    EXPECT_LE(sewn.needle.size() - beforeWide, 8u) << listed(sewn.needle);

    // The zigzag's tension of 0.5 raised to 1: the machine's tension follows, and the stepper moves
    // from the step position of 0.5 (400 of 40 ... 760) to that of 1.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kThreadTensionId));
    ASSERT_TRUE(waitForValue(kThreadTensionId, 0.499, 0.501, 20s).has_value()) << program.output();
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, changeRequest(kStitchTensionId, 1)));
    EXPECT_TRUE(waitForValue(kThreadTensionId, 0.999, 1.001, 20s).has_value()) << program.output();
    EXPECT_TRUE(sewUntil([&] { return !sewn.tensionSteps.empty() && sewn.tensionSteps.back() > 700; }, 30s))
        << listed(sewn.tensionSteps) << program.output();

    ASSERT_NO_FATAL_FAILURE(releaseAndCheckTheStop());
    program.expectOrderlyEnd();
}

} // namespace
