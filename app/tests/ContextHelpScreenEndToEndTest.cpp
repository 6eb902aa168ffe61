// The context help of the real program on a fresh machine root, offscreen: over the sewing screen
// the help key (key code 8, which the factory key-code map gives virtual function 39) covers the
// screen with the help overlay, a touch on the sewing window (which has no help page) shows the
// general help page full-screen, and the help key again gives the sewing screen back. Each copy
// equals its reference picture beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kOverlayGolden = "app/tests/golden/context-help-overlay.png";
constexpr const char* kGeneralPageGolden = "app/tests/golden/context-help-w4724.png";
constexpr std::int32_t kHelpKey = 8;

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

TEST(ContextHelpScreenEndToEnd, TheHelpKeyCoversTheScreenATouchShowsThePageAndTheKeyAgainEndsIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenGolden));

    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "overlay.png", kOverlayGolden)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(click(240, 128))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "help.png", kGeneralPageGolden)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(keyStroke(kHelpKey))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "closed.png", apptest::kSewingScreenGolden))
        << "the help is still on the screen\n"
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
