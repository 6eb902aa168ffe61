// The setup window of the real program on a fresh machine root, offscreen: a script enters Setup
// and the screen shows the setup main menu as the UI tests draw it; a touch on the display button
// shows the display page; its back button returns to the main menu, and the menu's home button
// returns to the run mode before Setup, the sewing screen.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace {

using apptest::RunningProgram;

// Waits until the run modes entered so far have started as often as given: the screen of a run
// mode shows before its entry ends, and the machine refuses a mode change while one is under way.
bool waitForStarts(RunningProgram& program, std::size_t starts)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (apptest::occurrences(program.output(), "********** Start ***********") < starts) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

constexpr const char* kSetupMenuReference = "ui/UICTalix0/tests/reference/CUIWinSetup-menu.png";
constexpr const char* kSetupDisplayReference = "app/tests/reference/setup-display.png";

TEST(SetupWindowEndToEnd, ScriptEntersSetupAtTheMainMenuATouchShowsAPageAndHomeReturnsToSewing)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    // Each touch waits until the run mode that the screen before it shows has started: Sewing,
    // the menu, the display page and the menu again.
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Setup", "Idle"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "setup-menu.png", kSetupMenuReference)) << program.output();
    ASSERT_TRUE(waitForStarts(program, 2)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(140, 58))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "setup-display.png", kSetupDisplayReference)) << program.output();
    ASSERT_TRUE(waitForStarts(program, 3)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(29, 145))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "setup-menu-again.png", kSetupMenuReference)) << program.output();
    ASSERT_TRUE(waitForStarts(program, 4)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(30, 143))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "sewing-again.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
