// The setup window's update menu, its three process pages and the service page, touched in the
// headless kit on the manual tick: a process page starts its process 500 ms after it is shown and
// never when it is left earlier, returns to the update menu by itself after a pass (1200 ms) or a
// failure (2000 ms), and the update page's picture starts and stops the update by hand; the
// service menu opens the buttonhole-foot calibration, which announces its sub-mode while it is
// shown, follows the test runner's state and saves once each time the calibration succeeds, and
// the help cards, which hold both knobs; the help cards that no control selects.
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "ui/UICStp/CUICStpApp.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace setupupdatetest {

using UICTalix0::CScreenLibrary;

using setupwintest::kSetupDeck;

// The main deck's cards of the update menu and the service page, from 0.
constexpr int kUpdateMenu = 12;
constexpr int kServicePage = 16;

class SetupUpdateService : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        bus.subscribeMsgHandler(&m_commands, 0);
        // The versions the pages show, as the machine reports them.
        announce(uicutiltest::tempParameter(parameterId("KVD_SW_VERSION_TEXT"), std::string("4.2.0 (build 1187)")));
        announce(uicutiltest::tempParameter(parameterId("KVD_DATA_VERSION_TEXT"), std::string("4.2.0-D17")));
        announce(uicutiltest::tempParameter(parameterId("KVD_BOOTLOADER_VERSION"), std::string("1.07")));
        ASSERT_TRUE(onUi([&] {
            mainApp = std::make_unique<uitest::KnobMainApp>(m_knobLog);
            requests = std::make_unique<screentest::ParameterRequests>(
                std::initializer_list<std::uint16_t>{sensitivityA, sensitivityB});
        }));
    }
    void TearDown() override
    {
        close();
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            mainApp.reset();
        }));
        bus.unsubscribeMsgHandler(&m_commands);
        setupwintest::SetupWindow::TearDown();
    }
    // The test runner's commands (0 start, 2 stop) and the setup sub-modes asked for since the
    // last call, as "command <c>" and "sub-mode <s>".
    std::vector<std::string> sent()
    {
        const std::vector<const MSBI::IMsg*> kept = m_commands.kept();
        std::vector<std::string> later;
        for (std::size_t index = m_keptBefore; index < kept.size(); ++index) {
            if (const auto* command = dynamic_cast<const MSBI::CMsgSrcCommand*>(kept[index])) {
                later.push_back("command " + std::to_string(command->getCommand()));
            } else if (const auto* mode = dynamic_cast<const MSBI::CMsgEnterSetupMode*>(kept[index])) {
                later.push_back("sub-mode " + std::to_string(mode->getSubMode()));
            }
        }
        m_keptBefore = kept.size();
        return later;
    }
    // The test runner reports its state.
    void response(std::int32_t state)
    {
        bus.sendMsg(new MSBI::CMsgSrcResponse(state));
        ASSERT_TRUE(settleWithKit());
    }
    // The machine entered the setup sub-mode that a page asked for: the sub-application starts it,
    // which puts the test runner's models back to "not started".
    void machineIn(std::int32_t subMode)
    {
        ASSERT_TRUE(onUi([&] { app->UICStp::CUICStpApp::onStartRunMode(3, subMode); }));
        ASSERT_TRUE(settleWithKit());
    }
    std::vector<std::string> parameterRequests() { return requests->since(); }
    std::vector<std::string> knobRuns()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(m_knobLog); }));
        return taken;
    }
    // The card that the deck built from that row (its nth use, for a component's row) selects,
    // from 0.
    int deckCard(const char* file, const char* key, int nth = 0)
    {
        int card = -2;
        EXPECT_TRUE(onUi([&] {
            const CScreenLibrary::CWindow* screens = loaded();
            auto* deck = screens == nullptr ? nullptr
                                            : dynamic_cast<UIF::CUIFCardDeck*>(
                                                  screentest::builtWidget(*screens, window->getRoot(), file, key, nth));
            ASSERT_NE(deck, nullptr) << file << " " << key << " " << nth;
            UIF::CUIFValueModel* value = deck->getValueModel();
            card = static_cast<int>(value->getValue() - value->getMinimum());
        }));
        return card;
    }
    // The card that the state deck of a process page selects (0 save, 1 restore, 2 update).
    int stateCard(int use) { return deckCard("card14savesettings", "0", use + 1); }
    void selectServiceCard(int k)
    {
        ASSERT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget("card17service", "0.1"));
            ASSERT_NE(deck, nullptr);
            UIF::CUIFValueModel* value = deck->getValueModel();
            value->setValue(value->getMinimum() + static_cast<float>(k));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    // From the main menu to the update menu.
    void openUpdateMenu()
    {
        touch(140, 212);
        ASSERT_EQ(shown(kSetupDeck), kUpdateMenu);
    }

    const std::uint16_t sensitivityA = parameterId("SRC_CALIBRATION_LMS_SENSITIVITY_A");
    const std::uint16_t sensitivityB = parameterId("SRC_CALIBRATION_LMS_SENSITIVITY_B");
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<screentest::ParameterRequests> requests;

private:
    uicutiltest::BusRecorder m_commands;
    std::size_t m_keptBefore = 0;
    std::vector<std::string> m_knobLog;
};

// The process pages: the update menu's button, the page's card, its sub-mode and the row of its
// state deck.
struct ProcessPage {
    std::int16_t x, y;
    int card;
    std::int32_t subMode;
    int stateDeck; // the use of the StateDeck component, whose rows the save page's file holds
    const char* screen;
};
constexpr ProcessPage kProcessPages[] = {
    {347, 146, 13, 20, 0, "CUIWinSetup-savesettings"},
    {347, 201, 14, 21, 1, "CUIWinSetup-restoresettings"},
    {132, 168, 15, 132, 2, "CUIWinSetup-update"},
};
constexpr std::int16_t kEscX = 30, kEscY = 149;

TEST_F(SetupUpdateService, TheUpdateMenuOpensEachProcessPageAndEscReturnsToTheMainMenu)
{
    open();
    openUpdateMenu();
    EXPECT_TRUE(sent().empty()) << "the update menu announces no sub-mode";
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-updatemenu"));
    for (const ProcessPage& page : kProcessPages) {
        SCOPED_TRACE(page.screen);
        touch(page.x, page.y);
        EXPECT_EQ(shown(kSetupDeck), page.card);
        EXPECT_EQ(sent(), std::vector<std::string>{"sub-mode " + std::to_string(page.subMode)});
        EXPECT_EQ(stateCard(page.stateDeck), 0) << "not started";
        EXPECT_TRUE(screentest::matchesScreen(picture(), page.screen));
        touch(kEscX, kEscY);
        EXPECT_EQ(shown(kSetupDeck), 0);
        openUpdateMenu();
    }
    touch(kEscX, kEscY);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_TRUE(sent().empty()) << "no page stayed long enough to start its process";
}

TEST_F(SetupUpdateService, AProcessPageStartsItsProcessAfterHalfASecondAndNeverWhenLeftEarlier)
{
    open();
    for (const ProcessPage& page : kProcessPages) {
        SCOPED_TRACE(page.screen);
        openUpdateMenu();
        touch(page.x, page.y);
        ASSERT_EQ(shown(kSetupDeck), page.card);
        sent();
        // Left after 450 ms: nothing starts, then or later.
        ticks(9);
        EXPECT_TRUE(sent().empty());
        touch(kEscX, kEscY);
        ticks(40);
        EXPECT_TRUE(sent().empty());

        // Shown for 500 ms: one start of the announced sub-mode's process.
        openUpdateMenu();
        touch(page.x, page.y);
        EXPECT_EQ(sent(), std::vector<std::string>{"sub-mode " + std::to_string(page.subMode)});
        ticks(9);
        EXPECT_TRUE(sent().empty());
        ticks(1);
        EXPECT_EQ(sent(), std::vector<std::string>{"command 0"});
        ticks(40);
        EXPECT_TRUE(sent().empty()) << "one start";
        touch(kEscX, kEscY);
    }
}

TEST_F(SetupUpdateService, AfterAPassOrAFailureTheProcessPageReturnsToTheUpdateMenuByItself)
{
    open();
    struct Case {
        std::int32_t end;
        int endCard; // of the state deck, from 0
        int returnTicks;
    };
    for (const ProcessPage& page : kProcessPages) {
        for (const Case& c : {Case{3, 3, 24}, Case{4, 4, 40}}) {
            SCOPED_TRACE(std::string(page.screen) + " ending in state " + std::to_string(c.end));
            openUpdateMenu();
            touch(page.x, page.y);
            machineIn(page.subMode);
            ticks(10);
            EXPECT_EQ(sent(), (std::vector<std::string>{"sub-mode " + std::to_string(page.subMode), "command 0"}));
            for (const std::int32_t state : {1, 2}) {
                response(state);
                EXPECT_EQ(stateCard(page.stateDeck), state) << "the hourglass";
            }
            response(c.end);
            EXPECT_EQ(stateCard(page.stateDeck), c.endCard);
            if (page.card == 15) {
                EXPECT_TRUE(screentest::matchesScreen(picture(), c.end == 3 ? "CUIWinSetup-update-passed"
                                                                            : "CUIWinSetup-update-failed"));
            }
            ticks(c.returnTicks - 1);
            EXPECT_EQ(shown(kSetupDeck), page.card) << "still on the page";
            ticks(1);
            EXPECT_EQ(shown(kSetupDeck), kUpdateMenu);
            EXPECT_TRUE(sent().empty());
            ticks(60);
            EXPECT_EQ(shown(kSetupDeck), kUpdateMenu);
        }
    }
    // Shown again, the page starts a new run once the machine is in its sub-mode again.
    touch(kProcessPages[0].x, kProcessPages[0].y);
    machineIn(kProcessPages[0].subMode);
    EXPECT_EQ(stateCard(kProcessPages[0].stateDeck), 0);
    ticks(10);
    EXPECT_EQ(sent(), (std::vector<std::string>{"sub-mode 20", "command 0"}));
}

TEST_F(SetupUpdateService, TheUpdatePicturesButtonStartsAndStopsTheUpdateByHand)
{
    open();
    openUpdateMenu();
    touch(132, 168);
    sent();
    touch(132, 168);
    EXPECT_EQ(sent(), std::vector<std::string>{"command 0"});
    response(1);
    EXPECT_EQ(stateCard(2), 1);
    touch(132, 168);
    EXPECT_EQ(sent(), std::vector<std::string>{"command 2"});
    // The save and restore pages' own pictures select their page again: no start, no other page.
    touch(kEscX, kEscY);
    openUpdateMenu();
    touch(347, 146);
    sent();
    touch(347, 146);
    EXPECT_EQ(shown(kSetupDeck), 13);
    EXPECT_TRUE(sent().empty());
}

// The service page's controls.
constexpr std::int16_t kCalibrationX = 216, kCleaningX = 289, kMenuY = 138;
constexpr std::int16_t kServiceBackX = 31, kServiceBackY = 146;

TEST_F(SetupUpdateService, TheServiceMenuOpensTheCalibrationWhichAnnouncesItsSubModeAndFollowsTheTestState)
{
    announceLong(sensitivityA, 512, 0, 0, 1023);
    announceLong(sensitivityB, 498, 0, 0, 1023);
    open();
    sent();
    touch(220, 212);
    ASSERT_EQ(shown(kSetupDeck), kServicePage);
    EXPECT_EQ(sent(), std::vector<std::string>{"sub-mode 1"});
    EXPECT_EQ(deckCard("card17service", "0.1"), 0);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-service"));

    touch(kCalibrationX, kMenuY);
    EXPECT_EQ(deckCard("card17service", "0.1"), 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"sub-mode 90"});
    EXPECT_EQ(deckCard("card17service", "0.1.2.4"), 0);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-servicecalibration"));
    for (const std::int32_t state : {1, 2, 4, 3}) {
        response(state);
        EXPECT_EQ(deckCard("card17service", "0.1.2.4"), state);
    }
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-servicecalibration-passed"));
    // The start/stop picture takes no touch.
    parameterRequests();
    touch(267, 140);
    EXPECT_TRUE(sent().empty());

    // Back to the service menu: the calibration's hiding and the menu's showing announce Idle.
    touch(kServiceBackX, kServiceBackY);
    EXPECT_EQ(deckCard("card17service", "0.1"), 0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"sub-mode 1", "sub-mode 1"}));
    touch(29, 143);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupUpdateService, ASuccessfulCalibrationAppliesAndSavesOnceEachTimeTheSuccessLineShows)
{
    open();
    touch(220, 212);
    touch(kCalibrationX, kMenuY);
    parameterRequests();
    response(1);
    EXPECT_TRUE(parameterRequests().empty());
    response(3);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
    response(3);
    EXPECT_TRUE(parameterRequests().empty()) << "the line was shown already";
    response(4);
    response(1);
    EXPECT_TRUE(parameterRequests().empty());
    response(3);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
}

TEST_F(SetupUpdateService, TheCleaningHelpHoldsBothKnobsAndTheUnreachedHelpCardsShowTheirPages)
{
    open();
    touch(220, 212);
    sent();
    knobRuns();
    touch(kCleaningX, kMenuY);
    EXPECT_EQ(deckCard("card17service", "0.1"), 2);
    EXPECT_EQ(sent(), std::vector<std::string>{"sub-mode 132"});
    const std::vector<std::string> pushes = knobRuns();
    EXPECT_EQ(std::set<std::string>(pushes.begin(), pushes.end()),
              (std::set<std::string>{"push 1 value 720 0", "push 2 value 720 0"}));
    EXPECT_EQ(pushes.size(), 2U);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-servicehelp"));
    touch(kServiceBackX, kServiceBackY - 3);
    EXPECT_EQ(deckCard("card17service", "0.1"), 0);
    const std::vector<std::string> pops = knobRuns();
    EXPECT_EQ(std::set<std::string>(pops.begin(), pops.end()), (std::set<std::string>{"pop 1", "pop 2"}));

    // Cards 4 and 5, which no control selects: the fourth shows the cleaning page as the third.
    selectServiceCard(3);
    EXPECT_EQ(deckCard("card17service", "0.1"), 3);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-servicehelp"));
    selectServiceCard(4);
    EXPECT_EQ(deckCard("card17service", "0.1"), 4);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-servicehelp-footcalibration"));
}

} // namespace setupupdatetest
