// The UI's start in the real program on a fresh machine root, offscreen: the welcome screen shows
// the factory's welcome text "Welcome" (the copy of the screen matches its reference picture), the
// UI asks for no initial mode itself, and the machine controller's own welcome delay takes the
// machine into Sewing; the delay option keeps working.
#include "app/tests/AppTestSupport.h"
#include "app/tests/TemporaryFolder.h"
#include "app/tests/RunningProgram.h"
#include "gui_kit/testsupport/GkGolden.h"
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using apptest::RunningProgram;

std::string welcomeCopyScreen()
{
    return apptest::element("CCmdUUICopyScreen", "<FileName>\"welcome.png\"</FileName>");
}

TEST(WelcomeScreenEndToEnd, AFreshMachineShowsTheWelcomeTextAndEntersSewing)
{
    // The machine controller's own delay, and a shorter one given on the command line.
    for (const std::vector<std::string>& more : {std::vector<std::string>{},
                                                 std::vector<std::string>{"--welcome-wait", "300"}}) {
        SCOPED_TRACE(more.empty() ? "default delay" : "--welcome-wait 300");
        apptest::TemporaryFolder folder;
        const std::string root = folder / "machine";
        RunningProgram program(root, more, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_TRUE(program.start());
        program.expectStillInSewing();

        EXPECT_TRUE(program.scriptSucceeds(welcomeCopyScreen())) << program.output();
        gktest::Picture picture;
        std::string error;
        const std::string path = (std::filesystem::path(root) / "work" / "welcome.png").string();
        ASSERT_TRUE(gktest::readPng(path, picture, &error)) << path << ": " << error;
        EXPECT_TRUE(gktest::MatchesGolden(picture, "app/tests/golden/welcome.png"));

        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
}

} // namespace
