// The context help of the real program on a fresh machine root, offscreen. Over the sewing screen
// the help key (key code 507, right of the other keys under the screen, which the factory key-code
// map gives virtual function 39) covers the screen with the help overlay, a touch on the sewing
// window (which has no help page) shows the general help page full-screen, and the help key again
// gives the sewing screen back. Over the system-mode pop-up's machine-state view (key 600) the help
// key and a touch on the view's scroll-up button show that button's own page, "w0326". Each copy
// equals its reference picture beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kOverlayReference = "app/tests/reference/context-help-overlay.png";
constexpr const char* kGeneralPageReference = "app/tests/reference/context-help-w4724.png";
constexpr const char* kScrollUpPageReference = "app/tests/reference/context-help-w0326.png";
constexpr std::int32_t kHelpKey = 507;
constexpr std::int32_t kMachineStateKey = 600;
// The centre of the machine-state view's scroll-up button (help page "w0326").
constexpr std::int32_t kScrollUpX = 307 + 19;
constexpr std::int32_t kScrollUpY = 230 + 3 + 18;

// A key pressed and released, as the keyboard controller reports it.
std::string keyStroke(std::int32_t code)
{
    std::string script;
    for (const char* pressed : {"1", "0"}) {
        script +=
            apptest::element("CCmdMsg", "<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>" + std::to_string(code) +
                                            " </KeyCode><KeyPressed>" + pressed + " </KeyPressed></Message>");
    }
    return script;
}

std::string click(std::int32_t x, std::int32_t y)
{
    return apptest::click(x, y);
}

TEST(ContextHelpScreenEndToEnd, TheHelpKeyCoversTheScreenATouchShowsThePageAndTheKeyAgainEndsIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "overlay.png", kOverlayReference)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(click(240, 128))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "help.png", kGeneralPageReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "closed.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << "the help is still on the screen\n"
        << program.output();
    program.expectOrderlyEnd();
}

TEST(ContextHelpScreenEndToEnd, TheHelpKeyAndATouchOnAHelpedButtonShowItsOwnPage)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    // The machine-state view lists the running scripts, this one among them, and refreshes itself
    // every second on the UI thread while they run.
    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kMachineStateKey) + apptest::pauseMs(500))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey) + apptest::pauseMs(500))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(click(kScrollUpX, kScrollUpY))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "help.png", kScrollUpPageReference)) << program.output();

    gktest::Picture page;
    ASSERT_TRUE(gktest::readPng((std::filesystem::path(root) / "work" / "help.png").string(), page));
    ASSERT_TRUE(
        program.scriptSucceeds(keyStroke(kHelpKey) + apptest::pauseMs(500) + apptest::copyScreenTo("closed.png")))
        << program.output();
    gktest::Picture closed;
    ASSERT_TRUE(gktest::readPng((std::filesystem::path(root) / "work" / "closed.png").string(), closed));
    EXPECT_NE(closed.pixels, page.pixels) << "the help key again closes the help";
    program.expectOrderlyEnd();
}

} // namespace
