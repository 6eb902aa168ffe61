// The screen keywords saveParams(NAME, ...) and restoreParams over the setup window's base: a small
// screen of its own (tests/screenfiles/SaveRestore) takes the current values of two parameters when
// it is shown and sends them back as change requests on a touch, as often as it is touched; a
// later save takes the values anew. A parameter the dictionary lacks is refused when the screens
// load.
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace setupsaverestoretest {

using UICTalix0::CScreenLibrary;

class SetupSaveRestore : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([&] {
            screens = std::make_unique<CScreenLibrary>(
                (std::filesystem::path(kvdtest::checkoutDir()) / "ui/UICTalix0/tests/screenfiles").string());
            requests =
                std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{speed, tone});
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] {
            root.reset();
            screens.reset();
            requests.reset();
        }));
        setupwintest::SetupWindow::TearDown();
    }
    UIF::CUIFWidget* row(const char* key)
    {
        const CScreenLibrary::CWindow* loaded = screens->load("SaveRestore", window->screenNames());
        return loaded == nullptr ? nullptr : screentest::builtWidget(*loaded, root.get(), "saverestore", key);
    }
    // Runs the actions of the row's widget: its show actions or its click actions.
    void show(const char* key)
    {
        ASSERT_TRUE(onUi([&] { row(key)->runShowActions(); }));
        ASSERT_TRUE(settle());
    }
    void click(const char* key)
    {
        ASSERT_TRUE(onUi([&] { row(key)->runActions(); }));
        ASSERT_TRUE(settle());
    }

    const std::uint16_t speed = parameterId("KVD_BOBBIN_WINDER_SPEED");
    const std::uint16_t tone = parameterId("KVD_AUDIO_SELECT_STITCH_BEEP_TYPE");
    std::unique_ptr<CScreenLibrary> screens;
    std::unique_ptr<UIF::CUIFWidget> root;
    std::unique_ptr<screentest::ParameterRequests> requests;
};

TEST_F(SetupSaveRestore, TheSaveTakesTheCurrentValuesAndEachRestoreAsksForThemBack)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    announceLong(speed, 600, 400, 200, 1000);
    announceLong(tone, 2, 1, 0, 3);
    ASSERT_TRUE(onUi([&] { root.reset(screens->build("SaveRestore", window->screenNames(), *window)); }));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(row("0.1"), nullptr) << capture.text();
    show("0");
    announceLong(speed, 800, 400, 200, 1000);
    announceLong(tone, 3, 1, 0, 3);
    EXPECT_TRUE(requests->heard().empty()) << "a save sends nothing";

    click("0.1");
    EXPECT_EQ(requests->heard(),
              (std::vector<std::string>{std::to_string(speed) + "=600", std::to_string(tone) + "=2"}));
    click("0.1");
    EXPECT_EQ(requests->heard().size(), 4U) << "the record stays";

    // A save of the speed alone replaces the record.
    click("0.2");
    announceLong(speed, 300, 400, 200, 1000);
    click("0.1");
    const std::vector<std::string> heard = requests->heard();
    ASSERT_EQ(heard.size(), 5U);
    EXPECT_EQ(heard.back(), std::to_string(speed) + "=800");
    EXPECT_EQ(capture.text().find("Error"), std::string::npos) << capture.text();
}

TEST_F(SetupSaveRestore, AnUnknownParameterIsRefusedAtLoad)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* loaded = nullptr;
    ASSERT_TRUE(onUi([&] { loaded = screens->load("SaveRestoreUnknown", window->screenNames()); }));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_NE(capture.text().find("saverestoreunknown.scr:8:"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("no parameter KVD_NO_SUCH_SETTING"), std::string::npos) << capture.text();
}

} // namespace setupsaverestoretest
