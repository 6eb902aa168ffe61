// The context help of the real program on a fresh machine root, offscreen: over the system-mode
// pop-up's machine-state view (key 600), the help key (key code 8, which the factory key-code map
// gives virtual function 39) covers the screen, and a touch on the view's scroll-up button, whose
// help page is "w0326", shows that page full-screen (the copy equals the reference picture beside
// the test). The help key again closes the help.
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

constexpr const char* kHelpPageGolden = "app/tests/golden/context-help-w0326.png";
constexpr std::int32_t kMachineStateKey = 600;
constexpr std::int32_t kHelpKey = 8;
// The centre of the machine-state view's scroll-up button (help page "w0326").
constexpr std::int32_t kScrollUpX = 307 + 19;
constexpr std::int32_t kScrollUpY = 230 + 3 + 18;

// A key pressed and released, as the keyboard controller reports it.
std::string keyStroke(std::int32_t code)
{
    std::string script;
    for (const char* pressed : {"1", "0"}) {
        script += apptest::element("CCmdMsg", "<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>" +
                                                  std::to_string(code) + " </KeyCode><KeyPressed>" + pressed +
                                                  " </KeyPressed></Message>");
    }
    return script;
}

std::string click(std::int32_t x, std::int32_t y)
{
    return apptest::element("CCmdPDCClick", "<Button>1 </Button><PositionX>" + std::to_string(x) +
                                                " </PositionX><PositionY>" + std::to_string(y) + " </PositionY>");
}

TEST(ContextHelpScreenEndToEnd, TheHelpKeyAndATouchOnAHelpedButtonShowItsPage)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenGolden));

    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kMachineStateKey) + apptest::pauseMs(500))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey) + apptest::pauseMs(500))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(click(kScrollUpX, kScrollUpY))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "help.png", kHelpPageGolden)) << program.output();

    gktest::Picture page;
    ASSERT_TRUE(gktest::readPng((std::filesystem::path(root) / "work" / "help.png").string(), page));
    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey) + apptest::pauseMs(500) +
                                       apptest::copyScreenTo("closed.png")))
        << program.output();
    gktest::Picture closed;
    ASSERT_TRUE(gktest::readPng((std::filesystem::path(root) / "work" / "closed.png").string(), closed));
    EXPECT_NE(closed.pixels, page.pixels) << "the help key again closes the help";
    program.expectOrderlyEnd();
}

} // namespace
