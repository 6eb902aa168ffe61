// The system-mode pop-up of the real program on a fresh machine root, offscreen: a script changes
// the sub-mode to "CutThread" (144), a sub-mode the UI application flags, and the pop-up opens its
// cut-thread card over the sewing screen (the copy equals the reference picture beside the test);
// back in the default sub-mode the pop-up is gone and the sewing screen shows as before.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kCutThreadReference = "app/tests/reference/cut-thread.png";

TEST(SystemModeScreenEndToEnd, TheCutThreadSubModeOpensItsCardOverTheSewingScreenAndLeavingItClosesIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Sewing", "CutThread"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "cut-thread.png", kCutThreadReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Sewing", "Default"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "back.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << "the pop-up is still on the screen\n"
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
