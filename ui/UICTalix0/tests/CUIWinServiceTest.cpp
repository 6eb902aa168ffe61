// The service window with its real screen files, built by the service sub-application on the real
// UI thread: the data checks itself (decks, card values in order, rows per page, every name, look,
// picture and key bound), the frame builds once and follows the sub-mode, the main menu and the
// chapter "5 Motors" navigate and request sub-modes, a motor page starts, stops and confirms its
// test by the service sub-application's models, and the script pages run, select and keep their
// scripts.
#include "ui/UICTalix0/CUIWinService.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ServiceWindowFixture.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace uiwinservicetest {

using popupscreentest::rowsBelow;
using popupscreentest::shownIndex;
using UICTalix0::CUISubAppService;
using UICTalix0::CUIWinService;

// The test-page deck's cards in creation order: each card's sub-mode.
constexpr int kTestPageSubModes[] = {79, 75, 67, 68, 82, 71,  81,  49,  90,  27,  28,  30, 29, 37, 38,  36,
                                     32, 39, 53, 51, 45, 46,  47,  84,  78,  102, 48,  55, 88, 89, 100, 96,
                                     99, 24, 40, 43, 62, 116, 117, 118, 119, 120, 121, 33, 34, 20, 21,  31,
                                     44, 59, 83, 94, 66, 129, 128, 127, 126, 58,  73,  70, 69};

// The notes of the test-user confirmations, "OK" or "Cancelled". Made and deleted on the UI
// thread.
class SrvWinConfirmations : public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
public:
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        heard.push_back(message->getConfirmation() == 0 ? "OK" : "Cancelled");
    }
    std::vector<std::string> heard;
};

// The subsystem "UFY" of a machine with the upper feed.
class SrvWinUpperFeed : public SYMI::CTestSubSystemMGR<> {
public:
    SrvWinUpperFeed() : CTestSubSystemMGR("UFY") {}
};

// A script of the free list that runs until it is stopped.
std::string srvWinLongScript()
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands><Element TYPE=\"CCmdWait\">"
           "<TimeoutMs>600000</TimeoutMs></Element></Commands></CCmdComposite></root>";
}

class ServiceWindow : public servicewindowtest::ServiceWindowFixture {
protected:
    void SetUp() override
    {
        servicewindowtest::ServiceWindowFixture::SetUp();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        // The check-out tile's script action, as the main application registers it.
        UICUtil::registerUIActions();
        root = std::make_unique<fsatest::MachineFilesRoot>("usrvw");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdWait::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        // Six free scripts: two rows of four entries.
        std::vector<platest::ZipMember> scripts;
        for (const char* name : {"A.xml", "B.xml", "C.xml", "D.xml", "E.xml", "F.xml"}) {
            scripts.push_back(platest::ZipMember{name, srvWinLongScript()});
        }
        root->put("V/servicescripts.zip", platest::makeZip(scripts));
        ASSERT_TRUE(onUi([this] {
            confirmations = new SrvWinConfirmations;
            // The embroidery UI's one hoop model, whose X-sensor model the notes of 5b, 5d, 5i show.
            hoop = new UICEby::CUICEbyModelHoop(ui);
            hoop->create();
        }));
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] {
            delete confirmations;
            hoop->terminate();
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] { delete hoop; }));
        if (upperFeedRegistered) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(&upperFeed);
        }
        zips.reset();
        root.reset();
        platform::setFactoryDataFolder("");
        servicewindowtest::ServiceWindowFixture::TearDown();
    }

    // The service sub-application in Service with the sub-mode, the requests of its bring-up kept.
    void enterService(std::int32_t subMode) { ServiceWindowFixture::enterService(subMode, true); }
    std::vector<std::string> takeConfirmations()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = std::exchange(confirmations->heard, {}); }));
        return taken;
    }
    void registerUpperFeed()
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&upperFeed);
        SYM::CSystemMGR::instance()->registerSubSystem(&upperFeed);
        upperFeedRegistered = true;
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    SrvWinConfirmations* confirmations = nullptr;
    UICEby::CUICEbyModelHoop* hoop = nullptr;
    SrvWinUpperFeed upperFeed;
    bool upperFeedRegistered = false;
};

TEST_F(ServiceWindow, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    enterService(1);
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        UICTalix0::CScreenLibrary library((std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
        const UICTalix0::CScreenNames names = window()->screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(library, CUIWinService::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded) << capture.text();
    const std::set<std::string> pictures = {
        "AS0-1", "AS0-2", "AS0-3", "AS0-4", "AS0-5", "SRC_SIGNALS", "ESC", "OK", "T3SERIES_SILVER", "SB", "TT", "SPU",
        "WINKEL", "SL", "PFP", "UFY", "SM", "SRC_BELTX", "SCROLLUP", "SCROLL_UP_DISABLED", "SCROLLDOWN",
        "SCROLL_DOWN_DISABLED",
        // The shared looks' pictures.
        "OFF", "ON", "PREVIOUS_PAGE_ENABLED", "PREVIOUS_PAGE_DISABLED", "NEXT_PAGE_ENABLED", "NEXT_PAGE_DISABLED",
        "MINUS", "PLUS", "KNOBSTITCHWIDTH",
        // Chapters 3 and 4.
        "SENSOR_LOWER_SWIVEL", "BOBBIN", "AS3-G", "FOOTPRESS", "UPPERFEED", "VRZ", "XXX", "LOWER_BOBBIN", "SRC_3B",
        "SRC_3C", "SRC_3D", "AS3-D", "AS3-D1", "AS3-E", "SRC_4T", "AUDIO_ON", "AS5-J", "AS5-L", "AS3U", "OPTIC",
        "AS4-H", "AS4-I", "LIGHT", "KNOBSTITCHLENGTH", "SRC_3C1", "SRC_3C2", "SRC_3C3", "SRC_3C7", "STARTSTOPBUTTON",
        "THREADCUTTERBUTTON", "QUICKREVERSEREQUESTED1", "PRESSERFOOT",
        // Chapters 6 and 7.
        "AS4-J", "AS4-N", "AS5-A", "AS5-B", "AS5-C", "AS5-E", "AS6-A", "AS6-B", "AS6-C", "AS6-D", "AS6-E", "AS6-F",
        "AS6-G", "AS6-H", "AS6-I", "AS6-H2", "AS6-H3", "AS6-H4", "AS6-H5", "AS6-H7", "AS6-H8", "AS6-H9", "AS6-H10",
        "BALANCELIGHT", "FEEDDOGUP", "RESET", "KVD_RESET_SETTINGS", "SRC_3G", "SRC_4I", "SRC_4J",
        "SWG_PERMANENT_REVERSE", "THREADTENSIONOFFSET", "SMALLHOOP_INFO", "MIDDLEHOOP_INFO", "LUNETHOOP_INFO",
        "TIBERHOOP_INFO", "SRC_BELTY", "SRC_EBYPOSITIONTESTX", "SRC_EBYPOSITIONTESTY", "USEREMBROIDERY", "SRC_3C6",
        "ZRL_UPDA",
        // Chapters 1 and 2.
        "AS1-A", "AS1-B", "AS1-C", "AS1-D", "AS1-F", "AS1-G", "AS1-H", "AS1-I", "STORE", "FOLDER_SMALL",
        "DEALERFIRSTNAME", "MEMORYSTICK", "DEALERLASTNAME", "DEALERTELEPHONENUMBER", "DEALERMOBILENUMBER", "AS2-A",
        "AS2-B", "AS2-C", "AS2-D", "SRC_TESTRGB", "EXT_BUTTON_PATTERN_END"};
    EXPECT_EQ(facts.pictures, pictures);
    const std::set<std::string> pages = {"w0219", "w0326", "w4705", "w4706", "w4707", "w4708"};
    EXPECT_EQ(facts.helpPages, pages);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    popupscreentest::expectPacked(pictures, pages);
}

TEST_F(ServiceWindow, TheBuiltTreeHasTheDecksCardsRowsAndPictureColoursOfItsPagesWithEveryModelAndActionMade)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    enterService(1);
    std::size_t topCards = 0;
    std::size_t menuCards = 0;
    std::vector<int> cardValues;
    std::map<int, std::size_t> pageRowCounts;
    std::vector<std::size_t> menuRowCounts;
    int testDeckSelectMode = -1;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(window()->getContent(), nullptr);
        topCards = topDeck()->cardCount();
        menuCards = menuDeck()->cardCount();
        testDeckSelectMode = testDeck()->getSelectMode();
        for (std::size_t index = 0; index < testDeck()->cardCount(); ++index) {
            cardValues.push_back(static_cast<int>(testDeck()->cardWidget(index)->getCardValue()));
        }
        for (int subMode : {68, 73, 71, 70, 75, 81, 67, 69, 79}) {
            pageRowCounts[subMode] = pageRows(subMode).size();
        }
        for (std::size_t card = 0; card < menuCards; ++card) {
            menuRowCounts.push_back(menuRows(card).size());
        }
    }));
    EXPECT_EQ(topCards, 2U);
    EXPECT_EQ(menuCards, 12U);
    EXPECT_EQ(testDeckSelectMode, 1);
    EXPECT_EQ(cardValues, std::vector<int>(std::begin(kTestPageSubModes), std::end(kTestPageSubModes)));
    // Single-button pages: title, picture button, note, cancel, status; two-button pages add one
    // (79, page 6m: title, note, two read-outs, OK, badge, status).
    const std::map<int, std::size_t> rows = {{68, 5}, {73, 6}, {71, 5}, {70, 6}, {75, 5},
                                             {81, 5}, {67, 5}, {69, 6}, {79, 7}};
    EXPECT_EQ(pageRowCounts, rows);
    // Main menu: 13 tiles and the title; chapter 5: ten; the script pages: ESC, list with four
    // entries, two scroll buttons, caption; the second also its deck and its second card's three;
    // "Not Yet Implemented!": its ESC; chapter 7: the chapter deck and its two cards' 32; chapter 2:
    // 14; chapter 4: its decks, panels, ESC, fifteen tiles, page buttons and title; chapter 6: the
    // tile deck, its card and the title; chapter 1: 121; page 6a: three; chapter 3: ESC, six tiles
    // and the title.
    const std::vector<std::size_t> menus = {14, 33, 14, 23, 21, 121, 9, 15, 1, 3, 8, 10};
    EXPECT_EQ(menuRowCounts, menus);
    // The picture table's later "STORE" line and "MEMORYSTICK" set red on the program's providers.
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFLoadableBitmapProvider red("SRVWIN_RED");
        red.setTransparentColor(255, 0, 0);
        UIF::CUIFLoadableBitmapProvider white("SRVWIN_WHITE");
        white.setTransparentColor(255, 255, 255);
        for (const char* name : {"STORE", "MEMORYSTICK"}) {
            EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::getProvider(name)->getTransparentColor(),
                      red.getTransparentColor())
                << name;
        }
        EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::getProvider("ESC")->getTransparentColor(),
                  white.getTransparentColor());
    }));
    for (const std::string& line : capture.lines()) {
        EXPECT_EQ(line.find("CScreen"), std::string::npos) << "the screens bind and build without a fault: " << line;
    }
}

TEST_F(ServiceWindow, ASecondBuildKeepsTheTreeAndItsPositionsAndCloseThenBuildStartsOnTheMainMenu)
{
    enterService(1);
    EXPECT_EQ(screen(), "menu 0");
    touch([&] { return menuRows(0).at(4); }); // tile "5"
    ASSERT_EQ(screen(), "menu 11");
    UIF::CUIFWidget* first = nullptr;
    ASSERT_TRUE(onUi([&] { first = window()->getContent(); }));
    // Entering Service again builds nothing.
    startRunMode(2, 1);
    UIF::CUIFWidget* second = nullptr;
    ASSERT_TRUE(onUi([&] { second = window()->getContent(); }));
    EXPECT_EQ(second, first);
    EXPECT_EQ(screen(), "menu 11");
    // The production test closes it; Service builds a new tree on the main menu.
    startRunMode(4, 0);
    EXPECT_EQ(screen(), "no tree");
    startRunMode(2, 1);
    EXPECT_EQ(screen(), "menu 0");
}

TEST_F(ServiceWindow, TheTopDeckShowsTheMenuInTheIdleSubModesAndElseThePageOfTheSubMode)
{
    enterService(1);
    struct Case {
        std::int32_t subMode;
        std::string shown;
    };
    const Case cases[] = {
        {1, "menu 0"},   {68, "page 68"}, {23, "empty test panel"}, {2, "empty test panel"},
        {81, "page 81"}, {0, "menu 0"},   {69, "page 69"},          {-1, "empty test panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        machineIn(c.subMode);
        EXPECT_EQ(screen(), c.shown);
    }
}

TEST_F(ServiceWindow, TheMainMenusTilesShowTheirChaptersRunTheCheckOutAndItsShowRequestsIdleAndTheThreadMonitor)
{
    std::unique_ptr<uicutiltest::ChangeRequests> monitor;
    ASSERT_TRUE(onUi(
        [&] { monitor = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{90}); }));
    enterService(1);
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"}) << "the main menu shown at the build";
    EXPECT_EQ(monitor->requests(), std::vector<std::string>{"90=1"});
    struct Case {
        std::size_t row; // in the main menu's creation order, from 0
        const char* tile;
        int card;
    };
    const Case cases[] = {{10, "1", 5}, {2, "2", 2}, {3, "3", 10}, {11, "4", 3}, {4, "5", 11}, {5, "6", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        touch([&] { return menuRows(0).at(c.row); });
        EXPECT_EQ(screen(), "menu " + std::to_string(c.card));
        ASSERT_TRUE(onUi([&] { menuDeck()->getValueModel()->setValue(0.0F); }));
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(requests(), std::vector<std::string>(9, "sub-mode 1"))
        << "the main menu shown again each time, and the menus of chapters 2, 4 and 6 when they show";
    // The empty tiles do nothing.
    touch([&] { return menuRows(0).at(0); });
    EXPECT_EQ(screen(), "menu 0");
    ASSERT_TRUE(onUi([&] { monitor.reset(); }));
    // The check-out tile runs the standard archive's check-out script, which this root lacks.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    touch([&] { return menuRows(0).at(13); });
    ASSERT_TRUE(settle());
    EXPECT_NE(capture.text().find("servicescriptsstandard.zip|checkouttests.xml"), std::string::npos) << capture.text();
    EXPECT_EQ(screen(), "menu 0");
}

TEST_F(ServiceWindow, EachMotorTileRequestsItsSubModeAndTheMenuStaysUntilTheMachineEntersIt)
{
    enterService(1);
    touch([&] { return menuRows(0).at(4); });
    requests();
    // Rows of "5 Motors" in creation order: ESC, a, c, f, e, g, title, b, d, i.
    const std::pair<std::size_t, int> tiles[] = {{1, 68}, {2, 71}, {3, 81}, {4, 75}, {5, 67}, {7, 73}};
    for (const auto& [tileRow, subMode] : tiles) {
        const std::size_t row = tileRow;
        touch([&] { return menuRows(11).at(row); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(subMode)});
        EXPECT_EQ(screen(), "menu 11") << "no page before the machine is in the sub-mode";
    }
    machineIn(73);
    EXPECT_EQ(screen(), "page 73");
    machineIn(1);
    EXPECT_EQ(screen(), "menu 11") << "the menu deck kept its card";
    touch([&] { return menuRows(11).at(0); });
    EXPECT_EQ(screen(), "menu 0");
}

TEST_F(ServiceWindow, TilesDAndIFollowTheSubsystemsRegisteredWhenTheTreeWasBuilt)
{
    enterService(1);
    const auto flags = [&] {
        std::vector<bool> shown;
        EXPECT_TRUE(onUi([&] {
            for (std::size_t row : {8, 9}) {
                UIF::CUIFWidget* tile = menuRows(11).at(row);
                shown.push_back(tile->isEnabled() && tile->getPresentationModel()->isVisible());
            }
        }));
        return shown;
    };
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
    registerUpperFeed();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false})) << "registered after the build";
    startRunMode(4, 0);
    startRunMode(2, 1);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false})) << "the new tree sees \"UFY\", not \"FFX\"";
}

TEST_F(ServiceWindow, APictureButtonTogglesTheTestByTheLastResponseAndTheCancelButtonHidesWhileItRuns)
{
    enterService(68);
    ASSERT_EQ(screen(), "page 68");
    requests();
    // Page 5a: title, picture button, note, cancel, status.
    const auto picture = [&] { return pageRows(68).at(1); };
    const auto cancelShown = [&] {
        bool visible = false;
        EXPECT_TRUE(onUi([&] { visible = pageRows(68).at(3)->getPresentationModel()->isVisible(); }));
        return visible;
    };
    touch(picture);
    touch(picture);
    EXPECT_EQ(requests(), (std::vector<std::string>{"command 0", "command 0"})) << "no answer yet: starts twice";
    EXPECT_TRUE(cancelShown());
    struct Case {
        std::int32_t response;
        const char* touchSends;
        bool cancelVisible;
    };
    const Case cases[] = {{1, "command 2", false},
                          {2, "command 2", false},
                          {3, "command 0", true},
                          {4, "command 0", true},
                          {0, "command 0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        response(c.response);
        EXPECT_EQ(cancelShown(), c.cancelVisible);
        touch(picture);
        EXPECT_EQ(requests(), std::vector<std::string>{c.touchSends});
    }
}

TEST_F(ServiceWindow, AConfirmationIsSentOnlyInServiceOrProductionTestAndTheStatusLineShowsTheRunnersText)
{
    enterService(73);
    ASSERT_EQ(screen(), "page 73");
    // Page 5b: title, OK, picture button, note, status, ESC.
    struct Case {
        std::int32_t runMode;
        std::size_t row;
        std::vector<std::string> sent;
    };
    const Case cases[] = {{2, 1, {"OK"}}, {2, 5, {"Cancelled"}}, {0, 1, {}}, {0, 5, {}}, {4, 5, {"Cancelled"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + " row " + std::to_string(c.row));
        announceRunMode(c.runMode, 73);
        touch([&] { return pageRows(73).at(c.row); });
        EXPECT_EQ(takeConfirmations(), c.sent);
        EXPECT_EQ(screen(), "page 73") << "the page stays until the machine leaves the sub-mode";
    }
    // The start goes to the script runner, which has no standard scripts here: its text shows.
    announceRunMode(2, 73);
    touch([&] { return pageRows(73).at(2); });
    std::string status;
    ASSERT_TRUE(onUi([&] { status = popupscreentest::modelText(pageRows(73).at(4)); }));
    EXPECT_EQ(status, "Failed to Load: servicescriptsstandard.zip|TestSteppingMotorPFP.xml");
}

TEST_F(ServiceWindow, TheFirstScriptPageRunsTheTouchedEntryAndOnlyItUntilItIsTouchedAgain)
{
    enterService(1);
    ASSERT_TRUE(onUi([&] { menuDeck()->getValueModel()->setValue(6.0F); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests().back(), "sub-mode 1") << "the script page requests Idle when shown";
    // Card 6: ESC, list, four entries, scroll-up, scroll-down, caption.
    const auto list = [&] { return dynamic_cast<UIF::CUIFList*>(menuRows(6).at(1)); };
    const auto running = [&] {
        std::vector<bool> states;
        EXPECT_TRUE(onUi([&] {
            auto* files = dynamic_cast<UICUtil::CUIModelFileContainer*>(list()->getValueModel());
            for (std::size_t index = 0; index < files->getFileCount(); ++index) {
                states.push_back(files->entryForValue(static_cast<float>(index))->isActive());
            }
        }));
        return states;
    };
    bool upEnabled = true;
    ASSERT_TRUE(onUi([&] { upEnabled = menuRows(6).at(6)->isEnabled(); }));
    EXPECT_FALSE(upEnabled) << "the first entry is at the top";
    touch([&] { return menuRows(6).at(3); });
    EXPECT_EQ(running(), (std::vector<bool>{false, true, false, false, false, false}));
    touch([&] { return menuRows(6).at(4); });
    EXPECT_EQ(running(), (std::vector<bool>{false, true, false, false, false, false})) << "another cannot start";
    touch([&] { return menuRows(6).at(3); });
    EXPECT_EQ(running(), std::vector<bool>(6, false)) << "touching the running entry stops it";
}

TEST_F(ServiceWindow, TheSecondScriptPageSelectsWithoutRunningAndItsListOutlivesARebuild)
{
    enterService(1);
    ASSERT_TRUE(onUi([&] { menuDeck()->getValueModel()->setValue(7.0F); }));
    ASSERT_TRUE(settle());
    // Card 7: the script deck; its card 0: ESC, list, four entries, scroll-up, scroll-down, caption;
    // its card 1: ESC, the selected script, the start/stop button.
    const auto scriptDeck = [&] { return dynamic_cast<UIF::CUIFCardDeck*>(menuRows(7).at(0)); };
    const auto card0 = [&] { return rowsBelow(scriptDeck()->cardWidget(0)); };
    const auto card1 = [&] { return rowsBelow(scriptDeck()->cardWidget(1)); };
    UICUtil::CUIModelFileContainer* files = nullptr;
    UIF::CUIFValueModel* firstPageList = nullptr;
    bool upEnabled = true;
    bool startEnabled = true;
    ASSERT_TRUE(onUi([&] {
        files = window()->getModelServiceScripts();
        firstPageList = dynamic_cast<UIF::CUIFList*>(menuRows(6).at(1))->getValueModel();
        upEnabled = card0().at(6)->isEnabled();
        startEnabled = card1().at(2)->isEnabled();
    }));
    EXPECT_FALSE(upEnabled);
    EXPECT_FALSE(startEnabled) << "nothing selected";
    touch([&] { return card0().at(4); });
    int shownCard = -1;
    bool runs = true;
    ASSERT_TRUE(onUi([&] {
        shownCard = shownIndex(scriptDeck());
        runs = files->getSelectedFile() != nullptr && files->getSelectedFile()->isActive();
    }));
    EXPECT_EQ(shownCard, 1);
    EXPECT_FALSE(runs) << "selecting runs nothing";
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(files->getSelectedFileName(), "c.xml"); }));
    touch([&] { return card1().at(2); });
    ASSERT_TRUE(onUi([&] { runs = files->getSelectedFile()->isActive(); }));
    EXPECT_TRUE(runs) << "the start/stop button starts it";
    touch([&] { return card1().at(0); });
    ASSERT_TRUE(onUi([&] {
        shownCard = shownIndex(scriptDeck());
        runs = files->getSelectedFile()->isActive();
    }));
    EXPECT_EQ(shownCard, 0);
    EXPECT_TRUE(runs) << "ESC goes back without stopping it";
    // A new tree: the second page shows the adapter's list again, the first a new one.
    startRunMode(4, 0);
    startRunMode(2, 1);
    UIF::CUIFValueModel* secondList = nullptr;
    UIF::CUIFValueModel* newFirstList = nullptr;
    ASSERT_TRUE(onUi([&] {
        secondList = dynamic_cast<UIF::CUIFList*>(card0().at(1))->getValueModel();
        newFirstList = dynamic_cast<UIF::CUIFList*>(menuRows(6).at(1))->getValueModel();
    }));
    EXPECT_EQ(secondList, files);
    EXPECT_NE(newFirstList, firstPageList);
    touch([&] { return card1().at(2); });
}

// The service sub-application always passes itself; a window without its owner is a programming
// error.
TEST(ServiceWindowDeath, AWindowWithoutItsOwnerGoesToTheAssertionHandler)
{
    EXPECT_DEATH(CUIWinService window(nullptr), "CUIWinService\\.cpp:114");
}

} // namespace uiwinservicetest
