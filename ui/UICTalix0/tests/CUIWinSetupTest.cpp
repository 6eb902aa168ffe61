// The setup window with its real screen files over the product's setup sub-application, built into
// the headless kit: the data checks itself (every name bound, the picture set with its
// transparencies, the help pages and pictures packed, the rows per file), the frame builds once and
// starts at the main menu, the page-group model selects the three groups, the main menu's buttons
// show their pages and announce their sub-modes, and the cards that no control selects.
#include "ui/UICTalix0/CUIWinSetup.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"
#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace uiwinsetuptest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUISubAppSetup;
using UICTalix0::CUIWinSetup;

// The window's pictures in the order its header declares them.
const char* const kSetupWinPictures[] = {
    // clang-format off
    "ARROW_SMALL_RIGHT", "AS0-1", "AS1-G", "AS5-A", "AS6-H", "AS6-H10", "AS6-H2", "AS6-H3", "AS6-H4", "AS6-H5",
    "AS6-H7", "AS6-H8", "AS6-H9", "AUDIO_OFF", "AUDIO_ON", "BOBBIN_WINDING", "BRIGHTNESS", "BUTTON60NORMAL",
    "BUTTON60SEL", "BUTTON60_90NORMAL", "BUTTON60_90SEL", "BUTTON70NORMAL", "BUTTON70SEL2", "BUTTONBIGNORMAL",
    "BUTTONHOOPNORMAL", "BUTTONHOOPSEL", "BUTTONLARGENORMAL", "BUTTONLARGESEL", "BUTTONNORMAL", "BUTTONSEL",
    "BUTTON_CANCEL", "BUTTON_OK", "CALIBRATELMSFOOT", "CALLOUTRIGHT1", "CALLOUTRIGHT1SEL", "CLEAN",
    "CORVOHOOP_INFO", "DEALERDATA", "DEALERFIRSTNAME", "DEALERLASTNAME", "DEALERMOBILENUMBER",
    "DEALERTELEPHONENUMBER", "DELETE", "DIALOG", "EBYTIEUPSTITCHES", "EBY_COLOR_BIG", "EBY_CUT_BETWEEN_COLORS",
    "EBY_CUT_SECURING", "EBY_DELETE_MEMORY_STICK", "EBY_DELETE_MY_DESIGNS", "EMBROIDERYMODULE", "ESC",
    "EXT_BUTTON_PATTERN_END", "EXT_BUTTON_THREADCUTTER", "EYE", "EYE_CLOSE", "EYE_OPEN", "FOOTLIFT_CONTROL",
    "FUSS60", "GAUGH", "HEIGHT", "HOMEICON", "HOURGLASS_SMALL", "KVD_CALIBRATE_BUTTONHOLE_FOOT",
    "KVD_DELETE_USER_DATA", "KVD_RESET_SETTINGS", "KVD_RESET_SETTINGS_TEXT", "KVD_RESET_WFC",
    "KVD_UPDATE_SOFTWARE", "KVD_WELCOME_TEXT", "LANGUAGES", "LCD", "LIGHT", "LOWER_BOBBIN", "LOWER_BOBBIN_EMPTY",
    "LUNETHOOP_INFO", "MACHINE", "MEMORYSTICK", "NADEL60", "NEXT_PAGE_DISABLED", "NEXT_PAGE_ENABLED", "OK",
    "PACKPOSITION", "PAGE_CURL", "PFP_LEVITATION_OFFSET_SLIDER", "PLUS3D", "PRESSER_FOOT_BUTTONHOLE",
    "PREVIOUS_PAGE_DISABLED", "PREVIOUS_PAGE_ENABLED", "QUESTIONMARK", "RESET_ALL", "RESET_NAEHEN",
    "RESET_STICKEN", "RESTORESETTINGSFROMUSB", "SAVESETTINGSTOUSB", "SCROLLDOWN", "SCROLLDOWNDISABLED",
    "SCROLLDOWNENABLED", "SCROLLUP", "SCROLLUPDISABLED", "SCROLLUPENABLED", "SCROLL_DOWN_DISABLED",
    "SCROLL_UP_DISABLED", "SECURINGFUNCTION", "SELECTEBY", "SELECTSEWSINGLEMODE", "SELECT_FUNCTION",
    "SELECT_STITCH", "SERVICE", "SLIDER", "SLIDER_INDICATOR", "SLIDER_INDICATOR_TRANSPARENT", "SRC_3B", "SRC_3C9",
    "SRC_3G", "STARTSTOPBUTTON", "SWGBACKGROUND", "SWG_DELETE_PERSONAL_PROGRAM", "SW_KNOB_SL_KNOB",
    "THREADTENSIONOFFSET", "TIBERHOOP_INFO", "TOUCH_CALIBRATION", "TRASHCAN_CAP", "TRASHCAN_OPENED",
    "UNDODISABLED", "UPPERTHREADMONITOR1", "UPPERTHREADMONITOR2", "ZRL_FABRIC_MOVED_TOO_FAST",
    // clang-format on
};

using setupwintest::kPageGroupDeck;
using setupwintest::kRootDeck;
using setupwintest::kSetupDeck;
using setupwintest::SetupWindow;

TEST_F(SetupWindow, ScreenFilesLoadWithEveryNameBoundThePictureSetAndEveryResourcePacked)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* screens = nullptr;
    std::size_t tableSize = 0;
    ASSERT_TRUE(onUi([&] {
        tableSize = window->screenNames().size();
        screens = loaded();
    }));
    ASSERT_NE(screens, nullptr) << capture.text();
    EXPECT_EQ(screens->form(), UICTalix0::ScreenForm::inplace);
    EXPECT_TRUE(screenaudit::audited("CUIWinSetup", *screens));

    // The header names the 128 pictures: white-transparent but the background (opaque) and the
    // knob (red).
    const UICTalix0::CScreenLayout& top = *screens->parts().front().layout;
    std::vector<std::string> declared;
    for (const UICTalix0::CScreenPicture& picture : top.pictures()) {
        declared.push_back(picture.name);
        const UICTalix0::ScreenTransparency wanted =
            picture.name == "SWGBACKGROUND"     ? UICTalix0::ScreenTransparency::opaque
            : picture.name == "SW_KNOB_SL_KNOB" ? UICTalix0::ScreenTransparency::colour
                                                : UICTalix0::ScreenTransparency::white;
        EXPECT_EQ(picture.transparency, wanted) << picture.name;
    }
    const std::vector<std::string> expected(std::begin(kSetupWinPictures), std::end(kSetupWinPictures));
    ASSERT_EQ(expected.size(), 128U);
    EXPECT_EQ(declared, expected);

    const screentest::ScreenResources resources = screentest::screenResources(*screens);
    const std::set<std::string> declaredSet(declared.begin(), declared.end());
    for (const std::string& name : resources.pictures) {
        EXPECT_EQ(declaredSet.count(name), 1U) << name << " is not the window's";
    }
    const std::set<std::string> archive = screentest::factoryPictures();
    for (const std::string& name : declared) {
        std::string member = name;
        for (char& c : member) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(archive.count(member + ".png") + archive.count(member + ".gif"), 1U) << name;
    }
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(resources.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    const std::set<std::string> pages = screentest::factoryArchive("ui_language_english.zip");
    for (const std::string& page : resources.helpPages) {
        EXPECT_EQ(pages.count(page + ".htm"), 1U) << page;
    }

    // The widgets of the frame and of the cards built here, as many as their tables have rows. The
    // components' widgets count in the top file, which defines them: the frame's 24 rows; on card
    // 2 a SettingRow (three and its SliderPanel's six) and a SliderPanel; on card 4 two
    // SettingRows, four securing cards (18 at the pattern end, 16 at the thread cutter, which
    // drops two buttons) and three foot animations of 10; on card 5 two SettingRows, on card 12 a
    // SliderPanel. Card 5 counts the two hoop calibration cards of its component (16 each), card 7
    // the three trash animations of its component (9 each).
    struct Count {
        const char* file;
        int widgets;
    };
    const Count counts[] = {
        {"CUIWinSetup", 24 + 9 + 6 + 2 * 9 + 2 * 18 + 2 * 16 + 3 * 10 + 2 * 9 + 6},
        {"card01menu", 14},
        {"card02display", 13},
        {"card03touch", 3},
        {"card04sewing", 56},
        {"card05embroidery", 35 + 2 * 16},
        {"card06information", 62},
        {"card07reset", 53 + 3 * 9},
        // Tones, scripts, themes, monitors, bobbin winder (its row written out, its SliderPanel
        // counted above), the update menu and the three process pages, whose StateDeck of 9 the
        // save page defines, and the service page with its three ServiceHelpCards of 5.
        {"card08audio", 14},
        {"card09scripts", 12},
        {"card10themes", 17},
        {"card11threadmonitors", 15},
        {"card12bobbinwinder", 5},
        {"card13backup", 10},
        {"card14savesettings", 10 + 3 * 9},
        {"card15restoresettings", 10},
        {"card16update", 10},
        {"card17service", 21 + 3 * 5},
    };
    for (const Count& c : counts) {
        int widgets = 0;
        const std::string suffix = "/" + std::string(c.file) + ".scr";
        for (const CScreenLibrary::CNode& node : screens->nodes()) {
            const std::string& name = screens->parts()[static_cast<std::size_t>(node.part)].layout->file();
            widgets +=
                name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
                    ? 1
                    : 0;
        }
        EXPECT_EQ(widgets, c.widgets) << c.file;
    }
    EXPECT_EQ(capture.text().find("Error"), std::string::npos) << capture.text();
}

TEST(SetupWindowDeath, ANullSubApplicationIsAProgrammingError)
{
    EXPECT_DEATH(CUIWinSetup window(nullptr), "Assertion failed! \\(.*UICTalix0/CUIWinSetup\\.cpp:109\\)");
}

TEST_F(SetupWindow, ASecondOpenKeepsTheTreeAndCloseThenOpenStartsAgainAtTheMainMenu)
{
    open();
    EXPECT_TRUE(fresh().empty()) << "the main menu leaves the sub-mode Setup was entered with";
    UIF::CUIFWidget* first = nullptr;
    ASSERT_TRUE(onUi([&] { first = window->getRoot(); }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shown(kRootDeck), 0);
    EXPECT_EQ(shown(kPageGroupDeck), 0);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_TRUE(displays(kSetupDeck, 0));

    selectCard(kSetupDeck, 7);
    EXPECT_EQ(shown(kSetupDeck), 7);
    open();
    UIF::CUIFWidget* second = nullptr;
    ASSERT_TRUE(onUi([&] { second = window->getRoot(); }));
    EXPECT_EQ(second, first) << "a second open only redraws";
    EXPECT_EQ(shown(kSetupDeck), 7);

    std::unique_ptr<screentest::ParameterRequests> saves;
    ASSERT_TRUE(
        onUi([&] { saves = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{}); }));
    close();
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(window->getRoot(), nullptr); }));
    EXPECT_EQ(saves->heard(), std::vector<std::string>{"save"}) << "hiding the window saves the parameters";
    ASSERT_TRUE(onUi([&] { saves.reset(); }));
    close(); // nothing to close

    fresh();
    open();
    EXPECT_EQ(shown(kSetupDeck), 0) << "a new tree starts at the main menu";
    EXPECT_TRUE(fresh().empty());
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-menu"));
}

TEST_F(SetupWindow, ThePageGroupModelSelectsTheSetupPagesTheRestoreAfterAnUpdateAndTheHomeScreen)
{
    open();
    struct Case {
        float group;
        int card;
        const char* screen; // its reference picture, or null
    };
    const Case cases[] = {
        {1.0F, 1, "CUIWinSetup-restoreafterupdate"}, {2.0F, 2, "CUIWinSetup-home"}, {0.0F, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        setPageGroup(c.group);
        EXPECT_EQ(shown(kPageGroupDeck), c.card);
        EXPECT_TRUE(displays(kPageGroupDeck, c.card));
        if (c.screen != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(picture(), c.screen));
        }
    }
    // The sub-application sets the model from the sub-mode it is entered with.
    struct Mode {
        std::int32_t subMode;
        int card;
    };
    for (const Mode& m : {Mode{22, 1}, Mode{153, 2}, Mode{21, 0}, Mode{1, 0}}) {
        SCOPED_TRACE(m.subMode);
        ASSERT_TRUE(onUi([&] { app->UICStp::CUICStpApp::onStartRunMode(3, m.subMode); }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shown(kPageGroupDeck), m.card);
    }
}

TEST_F(SetupWindow, TheRestoreAnimationCyclesAndTheHomeButtonsAskForSewingEmbroideryOrThePreviousRunMode)
{
    open();
    setPageGroup(1.0F);
    int before = -1;
    int after = -1;
    const auto animationCard = [&] {
        int card = -1;
        EXPECT_TRUE(onUi([&] {
            auto* animation = dynamic_cast<UIF::CUIFCardDeck*>(widget("CUIWinSetup", "0.1.1.1.2.2"));
            card = animation != nullptr && animation->currentWidget() == animation->cardWidget(1) ? 1 : 0;
        }));
        return card;
    };
    before = animationCard();
    ticks(24);
    after = animationCard();
    EXPECT_NE(before, after) << "the dot moves from the memory stick to the machine";

    setPageGroup(2.0F);
    fresh();
    struct Case {
        std::int16_t x, y;
        std::string sent;
    };
    const Case cases[] = {
        {196, 136, std::to_string(MSBI::CMsgEnterSewingMode::kId)},
        {297, 136, std::to_string(MSBI::CMsgEnterEmbroideryMode::kId)},
        {30, 146, std::to_string(MSBI::CMsgEnterPreviousRunMode::kId)},
    };
    for (const Case& c : cases) {
        touch(c.x, c.y);
        EXPECT_EQ(fresh(), std::vector<std::string>{c.sent}) << c.x << "," << c.y;
    }
}

// The main menu, shown again, leaves a sub-mode that none of the pages announces (a backup or a
// motor move started from outside the window) and the one Setup was entered with at its opening.
TEST_F(SetupWindow, TheMainMenuShownAgainEndsOnlyAPagesSubMode)
{
    struct Case {
        const char* what;
        std::int32_t running; // the sub-mode the system runs when the menu shows again
        bool idle;            // whether the menu announces Idle
    };
    const Case cases[] = {
        {"the display page's", 28, true},
        {"the sewing settings'", 133, true},
        {"Idle", 1, false},
        {"a motor move's, from a script", 152, false},
        {"the restore after an update", 22, false},
        {"a backup's that Setup was entered with", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi([&] { app->setSubMode(c.running == 20 ? 20 : 1); }));
        open();
        EXPECT_TRUE(fresh().empty()) << "the window opens on the menu in the sub-mode Setup was entered with";
        touch(140, 58); // the display page
        fresh();
        ASSERT_TRUE(onUi([&] { app->setSubMode(c.running); }));
        selectCard(kSetupDeck, 0);
        EXPECT_EQ(fresh(), c.idle ? std::vector<std::string>{setupMode(1)} : std::vector<std::string>{});
        ASSERT_TRUE(onUi([&] { window->close(); }));
        fresh();
    }
}

TEST_F(SetupWindow, EachMainMenuButtonShowsItsPageAndThePagesAnnounceTheirSubModes)
{
    open();
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-menu"));
    struct Case {
        std::int16_t x, y; // the button's centre
        int card;          // SetupDeck card from 0
        int announced;     // the sub-mode the page announces, -1 for none
    };
    const Case cases[] = {
        {140, 58, 1, 28},  {140, 135, 2, 27},  {300, 58, 3, 133},  {380, 135, 5, -1},
        {300, 212, 6, 99}, {220, 135, 7, 136}, {140, 212, 12, -1}, {220, 212, 16, 1},
        {220, 58, 9, -1},  {300, 135, 10, -1}, {380, 58, 11, -1},
    };
    std::set<int> reached;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        fresh();
        touch(c.x, c.y);
        EXPECT_EQ(shown(kSetupDeck), c.card);
        reached.insert(c.card);
        EXPECT_EQ(fresh(),
                  c.announced < 0 ? std::vector<std::string>{} : std::vector<std::string>{setupMode(c.announced)});
        // The main application gives the sub-application the sub-mode that the system entered.
        if (c.announced >= 0) {
            ASSERT_TRUE(onUi([&] { app->setSubMode(c.announced); }));
        }
        selectCard(kSetupDeck, 0);
        EXPECT_EQ(fresh(), c.announced > 1 ? std::vector<std::string>{setupMode(1)} : std::vector<std::string>{})
            << "back on the main menu: the page's sub-mode ends";
        ASSERT_TRUE(onUi([&] { app->setSubMode(1); }));
        selectCard(kSetupDeck, 0);
        EXPECT_TRUE(fresh().empty()) << "Idle is not announced again";
    }
    // The home button returns to the run mode before Setup.
    touch(30, 143);
    EXPECT_EQ(fresh(), std::vector<std::string>{std::to_string(MSBI::CMsgEnterPreviousRunMode::kId)});
    EXPECT_EQ(shown(kSetupDeck), 0);

    // The second sewing-settings button lies wholly left of the screen: no touch reaches it, and
    // the touch at the screen's left edge on its row does nothing.
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* hidden = widget("card01menu", "0.3");
        ASSERT_NE(hidden, nullptr);
        EXPECT_LE(hidden->RealRect().right, 0);
    }));
    touch(0, 74);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_TRUE(fresh().empty());
    // No control selects the embroidery settings (card 5) or the test scripts (card 9).
    EXPECT_EQ(reached.count(4), 0U);
    EXPECT_EQ(reached.count(8), 0U);
}

TEST_F(SetupWindow, TheCardsNoControlSelectsAreBuiltAndShownWhenTheirDecksAreSet)
{
    open();
    struct Case {
        const char* deck;
        int card;
        int announced;
    };
    // The embroidery settings announce theirs from the first card of their own deck.
    const Case cases[] = {{kSetupDeck, 4, 134}, {kSetupDeck, 8, 1}, {kRootDeck, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deck) + " card " + std::to_string(c.card));
        fresh();
        selectCard(c.deck, c.card);
        EXPECT_EQ(shown(c.deck), c.card);
        EXPECT_EQ(fresh(),
                  c.announced < 0 ? std::vector<std::string>{} : std::vector<std::string>{setupMode(c.announced)});
        selectCard(c.deck, 0);
    }
}

TEST_F(SetupWindow, TheWindowHandsOutTheSubApplicationsTouchCalibration)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_NE(window->getCalibrateTouchAction(), nullptr);
        EXPECT_EQ(window->getCalibrateTouchAction(), app->getCalibrateTouchAction());
    }));
}

} // namespace uiwinsetuptest
