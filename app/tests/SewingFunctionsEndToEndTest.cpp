// The functions dialog of the real program's sewing screen, offscreen, on a fresh machine root:
// a touch on the info button opens it with the functions of the straight stitch (the screen then
// equals its reference picture), and a touch on the dialog's info button returns to the sewing
// screen as the program first showed it.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

// The functions dialog of the straight stitch as the program shows it.
constexpr const char* kFunctionsDialogReference = "app/tests/reference/sewing-functions-dialog.png";

TEST(SewingFunctionsEndToEnd, TouchesOpenTheFunctionsDialogWithTheStraightStitchsFunctionsAndCloseItAgain)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "SWC=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    // The info button of screen 1 (144,101 on the screen) opens the dialog, whose info button (at
    // the same place) closes it again.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(144 + 39 + 22, 101 + 4 + 30))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "functions.png", kFunctionsDialogReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(144 + 38 + 22, 101 + 2 + 30))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "closed.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
