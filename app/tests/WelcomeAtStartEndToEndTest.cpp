// The welcome screen of the real program at its start, offscreen. A first run on a fresh machine
// root sets and saves the user's welcome text, as the setup's text box does. The second run finds
// an autorun file on the memory stick that names no mode but a script: the start-up investigation
// runs the script and then shows the welcome screen, and the script copies the screen while the
// welcome card stands (the machine controller's welcome delay runs before any run mode starts,
// so nothing a PC sends could copy it then). The copy equals the reference picture beside the
// test: the welcome card with the user's text and the needle in use.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkPng.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kWelcomeReference = "app/tests/reference/welcome.png";

// The user's welcome text, set and saved.
std::string setWelcomeText(const std::string& text)
{
    return apptest::element("CCmdPARChangeParameter",
                            "<ParamName>\"KVD_WELCOME_TEXT\"</ParamName><ParamValue TYPE=\"VARIANT\"><VARIANT_TYPE>4"
                            "</VARIANT_TYPE><VARIANT_VALUE>\"" +
                                text + "\"</VARIANT_VALUE></ParamValue>") +
           apptest::element("CCmdMsg", "<Message TYPE = \"CMsgPARSaveParameterSettings\"></Message>");
}

// The stick's autorun file with no mode and the script, and the script itself.
void writeAutorunScript(const std::filesystem::path& root, const std::string& commands)
{
    const std::filesystem::path folder = root / "PC_CARD" / "AppData";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "welcome-copy.xml") << apptest::script(commands);
    std::ofstream(folder / "autorun.xml")
        << "<root><autorunner ID=\"0\"><MainMode>\"\"</MainMode><SubMode>\"\"</SubMode>"
           "<Script>\"PC_CARD\\\\AppData\\\\welcome-copy.xml\"</Script></autorunner></root>";
}

TEST(WelcomeAtStartEndToEnd, TheMachineShowsTheUsersWelcomeTextAtItsStart)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    {
        RunningProgram first(root, {}, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.scriptSucceeds(setWelcomeText("Welcome to the Kvd"))) << first.output();
        first.expectOrderlyEnd();
    }
    std::filesystem::remove(std::filesystem::path(root) / "work" / "pc-link.port");
    writeAutorunScript(root, apptest::copyScreenTo("welcome.png"));

    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    // The setup was answered in the first run.
    ASSERT_TRUE(program.start(true, false));
    // The copy was asked for before the welcome delay began, but the UI thread writes it in its
    // own time: on a slow run after the machine has reached Sewing (it still shows the welcome
    // card, as the copy came first in the UI thread's queue).
    const std::filesystem::path copied = std::filesystem::path(root) / "work" / "welcome.png";
    gktest::Picture copy;
    std::string error;
    EXPECT_TRUE(
        kvdtest::waitUntil([&] { return gktest::readPng(copied.string(), copy, &error); }, std::chrono::seconds(30)));
    ASSERT_TRUE(gktest::readPng(copied.string(), copy, &error)) << error << "\n" << program.output();
    EXPECT_TRUE(gktest::MatchesReference(copy, kWelcomeReference));
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
