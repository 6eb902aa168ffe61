// The UI's start in the real program on a fresh machine root, offscreen: the UI asks for no
// initial mode itself, and the machine controller's own welcome delay, or the one given on the
// command line, takes the machine into Sewing, whose screen then covers the welcome screen (the
// copy of the screen matches the sewing screen's reference picture). Scripts run once the machine
// has started, in Sewing: the welcome screen's text is checked on the UI's main application.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apptest::RunningProgram;

TEST(WelcomeScreenEndToEnd, AFreshMachineEntersSewingAfterTheWelcomeAndShowsTheSewingScreen)
{
    // The machine controller's own delay, and a shorter one given on the command line.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--welcome-wait", "300"}}) {
        SCOPED_TRACE(more.empty() ? "default delay" : "--welcome-wait 300");
        apptest::TemporaryFolder folder;
        const std::string root = folder / "machine";
        RunningProgram program(root, more, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_TRUE(program.start());
        program.expectStillInSewing();
        EXPECT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                         std::chrono::seconds(30), apptest::kStitchPreviewStrip));
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
}

} // namespace
