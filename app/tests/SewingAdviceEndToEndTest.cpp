// The sewing-advice window of the real program on a fresh machine root, offscreen: in Sewing the
// advice key opens it on its fabric page, its catalogue taken in through the class catalog (no
// error box, no failed load), and the key again closes it; opened once more, a touch on the first
// fabric turns it to that fabric's techniques and its close button closes it, back to the sewing
// screen. The copies equal the reference pictures
// beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kAdviceFabricsReference = "app/tests/reference/advice-fabrics.png";
constexpr const char* kAdviceTechniquesReference = "app/tests/reference/advice-techniques.png";

// The advice key (key code 521, under the screen) pressed and released, as the console's keyboard
// reports it.
std::string adviceKey()
{
    std::string commands;
    for (const char* pressed : {"1", "0"}) {
        commands += apptest::element("CCmdMsg", std::string("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>521 "
                                                            "</KeyCode><KeyPressed>") +
                                                    pressed + " </KeyPressed></Message>");
    }
    return commands;
}

TEST(SewingAdviceEndToEnd, TheAdviceKeyOpensTheFabricsAndATouchChoosesOne)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.scriptSucceeds(adviceKey())) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "advice-fabrics.png", kAdviceFabricsReference)) << program.output();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root) / "V" / "SewVentoria1.xml"))
        << "the catalogue is taken in as the class catalog's import file";

    // The key again closes the window; once more, it opens it on the fabrics again.
    ASSERT_TRUE(program.scriptSucceeds(adviceKey())) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "closed.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << program.output();
    ASSERT_TRUE(program.scriptSucceeds(adviceKey())) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "advice-fabrics-again.png", kAdviceFabricsReference))
        << program.output();

    // The first fabric of the grid.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(55, 47))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "advice-techniques.png", kAdviceTechniquesReference))
        << program.output();

    // The close button.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(449, 240))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "back.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << program.output();
    EXPECT_EQ(program.output().find("Failed to load"), std::string::npos) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
