// The setup screen in the real program on a fresh machine root, offscreen: a script changes the
// run mode to Setup and the setup screen shows (its copy matches the reference picture beside this
// test); a click on its clock-format field changes KVD_CLOCK_DISPLAY_FORMAT from 0 to 1, which a PC
// subscribed to it on port 1 reads; back in Sewing the screen is the one shown before Setup.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "gui_kit/testsupport/GkGolden.h"
#include "gui_kit/testsupport/GkPng.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr std::uint8_t kParameterPort = 1;
constexpr std::int32_t kClockDisplayFormat = 343; // KVD_CLOCK_DISPLAY_FORMAT
// The centre of the setup screen's clock-format field.
constexpr std::int32_t kClockFieldX = 240;
constexpr std::int32_t kClockFieldY = 136;
constexpr const char* kSetupGolden = "app/tests/golden/setup.png";

TEST(SetupScreenEndToEnd, TheSetupScreenChangesTheClockFormatAndSewingShowsItsScreenAgain)
{
    apptest::TemporaryFolder folder;
    const std::filesystem::path root = folder / "machine";
    RunningProgram program(root.string(), {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.pc.send(kParameterPort, pclink::encodeSignedValues({1, kClockDisplayFormat})));
    EXPECT_EQ(program.pc.receiveText(kParameterPort), "4 343 0") << program.output();

    // The sewing screen, before and after Setup: the same picture.
    ASSERT_TRUE(apptest::screenShows(program, root.string(), "sewing.png", apptest::kSewingScreenGolden));

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Setup", "Idle"))) << program.output();
    // The setup sub-application shows its screen once the run mode has started in the UI, and the
    // field once its parameter has come.
    EXPECT_TRUE(apptest::screenShows(program, root.string(), "setup.png", kSetupGolden)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kClockFieldX, kClockFieldY))) << program.output();
    EXPECT_EQ(program.pc.receiveText(kParameterPort), "4 343 1") << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Sewing", "Default"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root.string(), "back.png", apptest::kSewingScreenGolden)) << "the screen shown before Setup";
    program.expectOrderlyEnd();
}

} // namespace
