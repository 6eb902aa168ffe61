// The stitch-regulator window of the real program on a fresh machine root, offscreen: the foot
// attached through the control window's item, the machine enters the stitch-regulator run mode and
// its window shows the stitch-regulator sewing screen (the copy equals the reference picture beside
// the test); the foot removed, the machine returns to Sewing and the sewing window is back.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

constexpr const char* kRegulatorScreenReference = "app/tests/reference/zrl-sewing-screen.png";

TEST(ZrlWindowEndToEnd, AttachingTheFootShowsTheRegulatorSewingScreenAndRemovingItTheSewingScreen)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "ASLJQV=Info", "--trace", "MAC=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("ZrlFootConnected", 1)));
    ASSERT_TRUE(program.waitForOutput("Switching to mode 'StitchRegulator::StitchRegulatorZRLSewing'", 60s))
        << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "zrl.png", kRegulatorScreenReference)) << program.output();

    const std::size_t toSewing = apptest::occurrences(program.output(), "Switching to mode 'Sewing'");
    ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("ZrlFootConnected", 0)));
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] { return apptest::occurrences(program.output(), "Switching to mode 'Sewing'") > toSewing; }, 60s))
        << program.output();
    // The stitch preview shows the pattern in force, which the regulator's stitch may have changed:
    // the comparison leaves its strip out.
    EXPECT_TRUE(apptest::screenShows(program, root, "back.png", apptest::kSewingScreenReference, 30s,
                                     apptest::kStitchPreviewStrip))
        << "the sewing window is not back\n"
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
