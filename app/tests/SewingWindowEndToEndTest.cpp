// The sewing window of the real program on a fresh machine root, offscreen: the program enters
// Sewing and shows the main sewing screen (the copy equals the reference picture beside the tests);
// the console's tutorial key shows the sewing help page, and pressed again it returns to the screen.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kSewingHelpReference = "app/tests/reference/sewing-help.png";

// The tutorial key (key code 10) pressed or released, as the console reports it.
std::string tutorialKey(bool pressed)
{
    return apptest::element("CCmdMsg", "<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>10 </KeyCode><KeyPressed>" +
                                           std::string(pressed ? "1" : "0") + " </KeyPressed></Message>");
}

TEST(SewingWindowEndToEnd, TheProgramShowsTheSewingScreenAndTheTutorialKeyItsHelpPage)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference));

    for (const char* shown : {"help.png", "back.png"}) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(program.scriptSucceeds(tutorialKey(true))) << program.output();
        ASSERT_TRUE(program.scriptSucceeds(tutorialKey(false))) << program.output();
        const bool help = std::string(shown) == "help.png";
        EXPECT_TRUE(
            apptest::screenShows(program, root, shown, help ? kSewingHelpReference : apptest::kSewingScreenReference))
            << program.output();
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
