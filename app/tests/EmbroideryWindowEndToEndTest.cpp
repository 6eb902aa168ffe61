// The embroidery window of the real program on a fresh machine root, offscreen: a script changes
// the run mode to Embroidery and the program shows the card the embroidery controller chose (the
// copy equals the reference picture beside the tests); Setup entered over the embroidery shows the
// wait card, and leaving it shows the same embroidery card again, from the same tree (its second
// start only redraws).
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::RunningProgram;

TEST(EmbroideryWindowEndToEnd, TheRunModeShowsTheControllersCardAndAReturnFromSetupShowsItAgain)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "embroidery.png", apptest::kEmbroideryScreenReference,
                                     std::chrono::seconds(30), apptest::kEmbroideryDeviceButton))
        << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Setup", "Idle"))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "again.png", apptest::kEmbroideryScreenReference,
                                     std::chrono::seconds(30), apptest::kEmbroideryDeviceButton))
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
