// The service window's chapters 1 and 2 on the real program, offscreen, with a dealer file on the
// emulated memory stick: touches open "1 Service Info", the dealer page and its memory-stick button
// (it asks for the file's four lines as the dealer data), the log page and its store button (the
// stick receives "log.txt"), the save page and its confirm button (the sub-mode's script runs, the
// settings' backup reaches the stick and the page shows its passed line); then "2 Display": on the
// key-light page LED 4 burns while the green button is held, and the sewing-light button asks for
// the light. Each page's screen equals its reference picture beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using apptest::click;
using apptest::element;
using apptest::RunningProgram;

// The centres of the controls touched, in screen points.
using Point = apptest::ScreenPoint;
using apptest::touch;
constexpr Point kMainTile1{18 + 72, 42 + 26};
constexpr Point kMainTile2{168 + 72, 42 + 26};
constexpr Point kTileG{108 + 41, 99 + 29};
constexpr Point kTileI{290 + 41, 100 + 29};
constexpr Point kTileJ{378 + 41, 99 + 29};
constexpr Point kStickButtonOf1i{78 + 70, 228 + 20};
constexpr Point kStoreButtonOfLog{6 + 70, 228 + 20};
constexpr Point kEsc{410 + 30, 228 + 20}; // also the OK of a status line at y 226
constexpr Point kSaveButton{18 + 220, 71 + 23};
constexpr Point kConfirmButton{15 + 225, 113 + 29};
constexpr Point kDisplayTileF{18 + 41, 104 + 29};
constexpr Point kDisplayTileG{108 + 41, 104 + 29};
constexpr Point kGreenLedButton{269 + 37, 45 + 83 + 29};
constexpr Point kLightButton{214 + 25, 127 + 22};

// A pen press or release at the point of the machine screen, without the other half of a click.
std::string pen(Point point, bool pressed)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgPDCPointingStateChanged\"><Action>" +
                                  std::string(pressed ? "1" : "0") + " </Action><Button>1 </Button><PositionX>" +
                                  std::to_string(apptest::kMachineScreenLeft + point.x) + " </PositionX><PositionY>" +
                                  std::to_string(apptest::kMachineScreenTop + point.y) + " </PositionY></Message>");
}

std::string ledIs(int led, bool on)
{
    return element("CCmdKICCheckLEDState", "<TimeoutMs>5000 </TimeoutMs><LEDID>" + std::to_string(led) +
                                               " </LEDID><Activated>" + (on ? "1" : "0") + " </Activated>");
}

// The commands while the touch happens: each check waits for a change request of the value.
std::string requestedBy(Point point, const std::vector<std::pair<const char*, std::string>>& requests)
{
    std::string nested = "<Commands>" + click(point.x, point.y) + "</Commands>";
    std::string type = "CCmdComposite";
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        const std::string check = "<TimeoutMs>5000 </TimeoutMs><ParamName>\"" + std::string(it->first) +
                                  "\"</ParamName><ParamValue TYPE=\"VARIANT\">" + it->second + "</ParamValue>";
        nested = "<Command1 TYPE=\"CCmdPARCheckChangeParameter\">" + check + "</Command1><Command2 TYPE=\"" + type +
                 "\">" + nested + "</Command2>";
        type = "CCmdParallel";
    }
    return "<Element TYPE=\"CCmdParallel\">" + nested + "</Element>";
}

std::string text(const std::string& value)
{
    return "<VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>\"" + value + "\"</VARIANT_VALUE>";
}

class ServiceChaptersEndToEnd : public ::testing::Test {
protected:
    ::testing::AssertionResult shows(const char* fileName, const char* referencePath, apptest::IgnoredArea ignored = {},
                                     apptest::IgnoredArea alsoIgnored = {})
    {
        return apptest::screenShows(program, root, fileName, referencePath, std::chrono::seconds(30), ignored,
                                    alsoIgnored);
    }
    bool runs(const std::string& commands) { return program.scriptSucceeds(commands); }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    RunningProgram program{root, {"--trace", "UICSrc=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
};

TEST_F(ServiceChaptersEndToEnd, DealerDataLogAndSaveFromTheStickThenKeyLightsAndSewingLight)
{
    ASSERT_TRUE(program.start());
    const std::filesystem::path stick = std::filesystem::path(root) / "PC_CARD";
    std::filesystem::create_directories(stick);
    {
        std::ofstream file(stick / "dealerdata.txt", std::ios::binary);
        file << "Anna\r\nMiller\r\n555 0100\r\n555 0199\r\n";
    }
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "Idle"))) << program.output();
    // The service window opens after the mode change: a touch before it shows would be lost.
    ASSERT_TRUE(shows("service-main-menu.png", "app/tests/reference/service-main-menu.png")) << program.output();
    ASSERT_TRUE(runs(touch(kMainTile1))) << program.output();
    ASSERT_TRUE(shows("service-1.png", "app/tests/reference/service-1.png")) << program.output();

    // Page 1i: the memory-stick button asks for the file's four lines as the dealer data.
    ASSERT_TRUE(runs(touch(kTileI))) << program.output();
    ASSERT_TRUE(runs(requestedBy(kStickButtonOf1i, {{"KVD_DEALER_DATA_1", text("Anna")},
                                                    {"KVD_DEALER_DATA_2", text("Miller")},
                                                    {"KVD_DEALER_DATA_3", text("555 0100")},
                                                    {"KVD_DEALER_DATA_4", text("555 0199")}})))
        << program.output();
    ASSERT_TRUE(shows("service-1i.png", "app/tests/reference/service-1i.png")) << program.output();

    // The log page: its store button writes the log to the stick. The entries vary from run to run,
    // and with them the scroll buttons, which the run's logged warnings enable once they fill more
    // than a page.
    ASSERT_TRUE(runs(touch(kEsc) + touch(kTileJ) + touch(kStoreButtonOfLog))) << program.output();
    const std::filesystem::path log = stick / "log.txt";
    EXPECT_TRUE(kvdtest::waitUntil([&] { return apptest::fileBytes(log).rfind("*** Params Begin ***", 0) == 0; }))
        << apptest::fileBytes(log).substr(0, 200);
    ASSERT_TRUE(
        shows("service-1-log.png", "app/tests/reference/service-1-log.png", {5, 3, 471, 218}, {264, 228, 129, 41}))
        << program.output();

    // Save: the save-load page requests the sub-mode; its page's confirm button runs the script.
    ASSERT_TRUE(runs(touch(kEsc) + touch(kTileG) + touch(kSaveButton))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::SaveUserSettings")) << program.output();
    ASSERT_TRUE(shows("service-1g-save.png", "app/tests/reference/service-1g-save.png")) << program.output();
    // The confirmation starts both savers of the sub-mode: the script, and the automatic-update
    // controller's backup, whose passed response ends the script's run when it comes first. Which one
    // finishes first depends on the load, so the test waits for the script's successful end and the backup;
    // what the script copies is proved by the factory scripts' own test.
    ASSERT_TRUE(runs(touch(kConfirmButton))) << program.output();
    ASSERT_TRUE(program.waitForOutput("CUICSrcScriptRunner: Successful!")) << program.output();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return std::filesystem::exists(stick / "Backup" / "UserSettings.oba"); }))
        << [&] {
               std::string names;
               for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                   names += entry.path().string() + "\n";
               }
               return names;
           }();
    ASSERT_TRUE(runs(apptest::pauseMs(500))) << program.output();
    ASSERT_TRUE(shows("service-1g-saved.png", "app/tests/reference/service-1g-saved.png")) << program.output();
    // OK ends the test; the save-load page, then the chapter menu and the main menu follow.
    const std::size_t idleBefore = apptest::occurrences(program.output(), "******** Entering Service::Idle");
    ASSERT_TRUE(runs(touch(kEsc))) << program.output();
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle") > idleBefore;
    })) << program.output();
    // Each page that follows a change of the sub-mode is waited for before the next touch.
    ASSERT_TRUE(shows("service-1g.png", "app/tests/reference/service-1g.png")) << program.output();
    ASSERT_TRUE(runs(touch(kEsc))) << program.output();
    ASSERT_TRUE(shows("service-1-again.png", "app/tests/reference/service-1.png")) << program.output();
    ASSERT_TRUE(runs(touch(kEsc))) << program.output();
    ASSERT_TRUE(shows("service-main-menu-again.png", "app/tests/reference/service-main-menu.png")) << program.output();
    ASSERT_TRUE(runs(touch(kMainTile2))) << program.output();
    ASSERT_TRUE(shows("service-2.png", "app/tests/reference/service-2.png")) << program.output();

    // Page 2f: LED 4 burns while the green start/stop button is held.
    ASSERT_TRUE(runs(touch(kDisplayTileF))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::TestKeyboardLights")) << program.output();
    ASSERT_TRUE(shows("service-2f.png", "app/tests/reference/service-2f.png")) << program.output();
    EXPECT_TRUE(runs(ledIs(4, false))) << program.output();
    EXPECT_TRUE(runs(pen(kGreenLedButton, true) + ledIs(4, true))) << program.output();
    EXPECT_TRUE(runs(pen(kGreenLedButton, false) + ledIs(4, false))) << program.output();
    ASSERT_TRUE(runs(touch(kEsc))) << program.output(); // the page's OK
    ASSERT_TRUE(shows("service-2-again.png", "app/tests/reference/service-2.png")) << program.output();

    // Page 2g: the light button toggles the sewing light.
    ASSERT_TRUE(runs(touch(kDisplayTileG))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::AVSewingLight")) << program.output();
    // No component of the emulated machine owns the sewing light's parameter yet: the script
    // announces it as its owner would, which shows the button, and then answers each request.
    const auto light = [](const char* value) {
        return "<VARIANT_TYPE>1</VARIANT_TYPE><VARIANT_VALUE>" + std::string(value) + "</VARIANT_VALUE>";
    };
    const auto lightIs = [&](const char* value) {
        return element("CCmdPARParameterChanged", "<ParamName>\"KVD_SEWING_LIGHT_IS_ON\"</ParamName><ParamValue "
                                                  "TYPE=\"VARIANT\">" +
                                                      light(value) + "</ParamValue>");
    };
    ASSERT_TRUE(runs(lightIs("0") + apptest::pauseMs(300))) << program.output();
    ASSERT_TRUE(shows("service-2g.png", "app/tests/reference/service-2g.png")) << program.output();
    EXPECT_TRUE(runs(requestedBy(kLightButton, {{"KVD_SEWING_LIGHT_IS_ON", light("1")}}) + lightIs("1") +
                     apptest::pauseMs(300)))
        << program.output();
    EXPECT_TRUE(runs(requestedBy(kLightButton, {{"KVD_SEWING_LIGHT_IS_ON", light("0")}}))) << program.output();
    program.expectOrderlyEnd();
}

} // namespace
