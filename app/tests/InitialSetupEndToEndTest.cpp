// The initial setup in the real program, offscreen: a new machine root shows it once, when the
// machine first reaches Sewing (the copy of the screen equals the language page's reference); a
// touch on a language switches to it and turns to the theme page; OK ends the setup, and the
// sewing screen shows. The choice is saved: the next start on the same root shows no setup. A
// program asked to end while the setup is open ends in order.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr std::uint8_t kInitialSetupParameterPort = 1;
constexpr std::int32_t kCurrentLanguage = 138; // KVD_CURRENT_LANGUAGE
// The second entry of the language list (the installed languages in name order: English, German).
constexpr std::int32_t kGermanX = 210;
constexpr std::int32_t kGermanY = 81;

TEST(InitialSetupEndToEnd, ANewRootShowsTheSetupOnceAndALanguageTouchTurnsToTheThemes)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    {
        RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_TRUE(program.start(true, false));
        ASSERT_TRUE(program.pc.send(kInitialSetupParameterPort, pclink::encodeSignedValues({1, kCurrentLanguage})));
        EXPECT_EQ(program.pc.receiveText(kInitialSetupParameterPort), "4 138 UNDEFINED") << program.output();
        ASSERT_TRUE(program.waitForScreen(apptest::kSetupLanguagesPage, "setup.png"));

        ASSERT_TRUE(program.scriptSucceeds(apptest::click(kGermanX, kGermanY))) << program.output();
        EXPECT_EQ(program.pc.receiveText(kInitialSetupParameterPort), "4 138 German") << program.output();
        ASSERT_TRUE(program.waitForScreen(apptest::kSetupThemesPage, "themes.png"));

        ASSERT_TRUE(program.scriptSucceeds(apptest::click(apptest::kSetupLeaveX, apptest::kSetupLeaveY)));
        EXPECT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kGermanSewingScreenReference,
                                         std::chrono::seconds(30), apptest::kStitchPreviewStrip));
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
    RunningProgram again(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(again.start(true, false));
    ASSERT_TRUE(again.pc.send(kInitialSetupParameterPort, pclink::encodeSignedValues({1, kCurrentLanguage})));
    EXPECT_EQ(again.pc.receiveText(kInitialSetupParameterPort), "4 138 German") << again.output();
    EXPECT_TRUE(apptest::screenShows(again, root, "sewing.png", apptest::kGermanSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << "no setup at the second start";
    again.expectOrderlyEnd();
}

} // namespace

TEST(InitialSetupEndToEnd, TheProgramEndsInOrderWhileTheSetupIsOpen)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start(true, false));
    ASSERT_TRUE(program.waitForScreen(apptest::kSetupLanguagesPage, "setup.png"));
    program.expectOrderlyEnd();
}
