// The thread-tension page of the real program on a fresh machine root, offscreen: with the zigzag
// selected, touches on the sewing screen's info button and then on the functions dialog's tension button open the page, whose
// copy equals the reference beside the tests; a touch on its up arrow raises SEW_THREAD_TENSION by
// one step of 0.025, as a PC subscribed to it on the parameter port reads.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using apptest::RunningProgram;
using namespace std::chrono_literals;

constexpr const char* kTensionPageReference = "app/tests/reference/sewing-thread-tension.png";
constexpr const char* kZigzagReference = "app/tests/reference/sewing-zigzag.png";
constexpr std::int32_t kTensionPageParamId = 14; // SEW_THREAD_TENSION

TEST(SewingThreadTensionEndToEnd, TouchesOpenTheTensionPageWhoseArrowStepsTheTension)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "SWC=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    // The zigzag, second on the "Practical" page of the catalogue, has a thread tension of its own.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(334, 38))) << program.output();
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Zigzag"), 30s)) << program.output();
    // The screen has taken the zigzag in before it is touched again.
    ASSERT_TRUE(apptest::screenShows(program, root, "zigzag.png", kZigzagReference)) << program.output();

    // The tension as it stands: the subscription answers it at once.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kTensionPageParamId));
    const std::optional<double> before = apptest::nextPublishedValue(program.pc, kTensionPageParamId, 10s);
    ASSERT_TRUE(before.has_value()) << program.output();

    // The info button's transparent button at 183,105 (44 × 61), then the dialog's tension button
    // at 410,26 (50 × 50).
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(205, 135))) << program.output();
    // The dialog stands before its button is touched (else the touch reaches the sewing screen's
    // tabs beneath).
    ASSERT_TRUE(apptest::screenLeaves(program, root, "dialog.png", kZigzagReference)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(435, 51))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "tension.png", kTensionPageReference)) << program.output();

    // The up arrow at 412,39 of the page (50 × 50).
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(437, 64))) << program.output();
    std::optional<double> seen;
    const std::optional<double> after =
        apptest::waitForPublishedValue(program.pc, kTensionPageParamId, *before + 0.024, *before + 0.026, 30s, &seen);
    EXPECT_TRUE(after.has_value()) << "from " << *before << " the last value seen was "
                                   << (seen.has_value() ? std::to_string(*seen) : std::string("none")) << "\n"
                                   << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
