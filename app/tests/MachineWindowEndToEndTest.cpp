// The machine's screen in a desktop window, with the real program: started on SDL's offscreen
// driver it opens the machine window at its start beside the emulator's control window, both
// served by the process's one video thread; a script on port 2 copies the screen to a PNG in the
// work folder (the README's line among the scripts), which shows what the presentation manager
// draws (the sewing screen); the program ends in order with the windows open. Without a display
// it runs on without the window and says so once.
#include "app/MachineRootSetup.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkPng.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using apptest::RunningProgram;

// The names of the program's threads.
std::vector<std::string> threadNames(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) {
            names.push_back(name);
        }
    }
    return names;
}

int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// A machine root whose registry shows the emulator's control window.
void showControlWindow(const std::string& root)
{
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    platform::RegistryStore store(root + "/registry/registry.txt");
    ASSERT_EQ(store.createKey(PFGWin32::kDisplayKey), platform::RegStatus::ok);
    const std::uint32_t on = 1;
    ASSERT_EQ(store.setValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, platform::kRegDword, &on, sizeof on),
              platform::RegStatus::ok);
}

std::string copyScreen(const std::string& fileName)
{
    return apptest::element("CCmdUUICopyScreen",
                            fileName.empty() ? std::string() : "<FileName>\"" + fileName + "\"</FileName>");
}

// The README's line that shows the copy command with a file name; empty when there is none.
std::string readmeCopyCommand()
{
    std::ifstream readme(std::filesystem::path(kvdtest::checkoutDir()) / "README.md");
    std::string line;
    while (std::getline(readme, line)) {
        if (line.rfind("<Element TYPE=\"CCmdUUICopyScreen\">", 0) == 0) {
            return line;
        }
    }
    return {};
}

// The sewing screen, which the machine shows in Sewing.

// The PNG is the screen parent (the presentation manager, 480 x 272 shown of its 273 rows) with
// the sewing screen on it.
void expectPresentationManagersScreen(const std::string& path)
{
    gktest::Picture picture;
    std::string error;
    ASSERT_TRUE(gktest::readPng(path, picture, &error)) << path << ": " << error;
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 272);
    gktest::Picture reference;
    if (gktest::readPng((std::filesystem::path(kvdtest::checkoutDir()) / apptest::kSewingScreenReference).string(),
                        reference)) {
        apptest::ignoreReverseIndicator(picture, reference);
    }
    EXPECT_TRUE(gktest::MatchesReference(picture, apptest::kSewingScreenReference)) << path;
}

TEST(MachineWindowEndToEnd, OpensBesideTheControlWindowUnderOneVideoThreadAndCopiesTheScreenToAPng)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    showControlWindow(root);
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());

    // Both windows open, on one video thread.
    const std::vector<std::string> names = threadNames(program.pid());
    EXPECT_EQ(countOf(names, "video"), 1) << "threads: " << names.size();
    EXPECT_EQ(program.output().find("shown in no window"), std::string::npos) << program.output();
    EXPECT_EQ(program.output().find("no control window"), std::string::npos) << program.output();

    // The copy command: the clipboard's file, a plain name of the script's, and names that would
    // leave the work folder.
    const std::filesystem::path work = std::filesystem::path(root) / "work";
    // Once the sewing screen is up: the sewing sub-application shows it as Sewing is entered.
    ASSERT_TRUE(apptest::screenShows(program, root, "ready.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    EXPECT_TRUE(program.scriptSucceeds(copyScreen(""))) << program.output();
    expectPresentationManagersScreen((work / "screen.png").string());
    // The README's line, as it stands there.
    const std::string readmeLine = readmeCopyCommand();
    ASSERT_NE(readmeLine.find("<FileName>\"shot.png\"</FileName>"), std::string::npos) << readmeLine;
    EXPECT_TRUE(program.scriptSucceeds(readmeLine)) << program.output();
    expectPresentationManagersScreen((work / "shot.png").string());
    for (const char* name : {"../outside.png", "sub/inside.png", "..png"}) {
        EXPECT_FALSE(program.scriptSucceeds(copyScreen(name))) << name;
        ASSERT_TRUE(program.waitForOutput(std::string("FileName \"") + name + "\" is refused")) << program.output();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root) / "outside.png"));
    EXPECT_FALSE(std::filesystem::exists(work / "sub"));

    EXPECT_EQ(countOf(threadNames(program.pid()), "video"), 1) << "both windows still on the one video thread";
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// SDL cannot start the video driver the environment names: no window, one Warning, and the
// program runs on; the copy command has the screen all the same.
TEST(MachineWindowEndToEnd, WithoutADisplayTheProgramRunsOnWithOneWarning)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=kvd-no-such-driver"});
    ASSERT_TRUE(program.start());
    EXPECT_EQ(apptest::occurrences(program.output(), "The machine screen is shown in no window"), 1u)
        << program.output();
    EXPECT_EQ(countOf(threadNames(program.pid()), "video"), 0) << "no video thread is left";
    ASSERT_TRUE(apptest::screenShows(program, root, "ready.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    EXPECT_TRUE(program.scriptSucceeds(copyScreen(""))) << program.output();
    expectPresentationManagersScreen(root + "/work/screen.png");
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
