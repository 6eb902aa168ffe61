// The setup window's reset and delete page, touched in the headless kit: the reset deck starts at
// its menu every time the page shows, its buttons and back buttons walk the menu, the choices and
// the confirmations; the sewing reset sets its scope when shown and resets on OK; the cards that no
// control selects set their scopes (embroidery, all) when shown and the last one forgets the
// wireless foot controls; the personal programs' count follows the "Personal" device.
#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace setupresettest {

using setupwintest::kSetupDeck;

constexpr const char* kFile = "card07reset";
constexpr const char* kResetDeck = "0.1";
// The confirmations' OK and Cancel, and the back buttons of the menu and the choices.
constexpr std::int16_t kOkX = 356, kCancelX = 432, kOkY = 235;
constexpr std::int16_t kBackX = 30, kBackY = 150;

// Notes the resets to factory settings by their scope and the rejections of the foot controls.
class ResetLog : public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                 public WFCI::CMsgWFCRejectAllFeetControls::CMsgWFCRejectAllFeetControlsReceiver {
public:
    void onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* message) override
    {
        note("reset " + std::to_string(message->getAppScope()));
    }
    void onMsgWFCRejectAllFeetControls(WFCI::CMsgWFCRejectAllFeetControls*) override { note("reject feet"); }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> taken;
        taken.swap(m_heard);
        return taken;
    }

private:
    void note(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

// A device of the user's data: it answers the opening of its catalog at once with a root that
// holds the entries it has now, and a deletion takes one entry away.
class EntriesDevice : public uicutiltest::CatalogFakeDevice {
public:
    explicit EntriesDevice(const std::string& name) : CatalogFakeDevice(name) {}
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        CatalogFakeDevice::openCatalog(client);
        PCC::CatalogFolderPtr root = pcctest::makeRoot(getName());
        for (int i = 0; i < entries.load(); ++i) {
            pcctest::factoryOf(root).createEntry("p" + std::to_string(i));
        }
        client->logicDeviceReceiveFolder(root);
    }
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        --entries;
        CatalogFakeDevice::deleteCatalogEntry(name, folder, client);
    }
    std::atomic<int> entries{0};
};

class SetupResetPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        for (EntriesDevice* device : {&personal, &designs, &stick}) {
            devices->know(device);
        }
        ASSERT_TRUE(onUi([&] { log = std::make_unique<ResetLog>(); }));
    }
    void TearDown() override
    {
        close();
        EXPECT_TRUE(onUi([&] { log.reset(); }));
        setupwintest::SetupWindow::TearDown();
    }
    // Opens the window and touches the reset button of the main menu.
    void openReset()
    {
        open();
        fresh();
        touch(300, 212);
        ASSERT_EQ(shown(kSetupDeck), 6);
    }
    int resetCard()
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kResetDeck));
            if (deck != nullptr) {
                UIF::CUIFValueModel* value = deck->getValueModel();
                index = static_cast<int>(value->getValue() - value->getMinimum());
            }
        }));
        return index;
    }
    std::int32_t scope()
    {
        std::int32_t chosen = -1;
        EXPECT_TRUE(onUi([&] { chosen = window->getModelResetToFactory()->getScope(); }));
        return chosen;
    }
    std::vector<std::string> heard()
    {
        EXPECT_TRUE(settleWithKit());
        return log->take();
    }

    // Entered with the page's sub-mode, the setup application opens the catalogs of the user's data.
    void enterResetSubMode()
    {
        ASSERT_TRUE(onUi([&] { app->onStartRunMode(3, UICStp::CUICStpApp::kSubModeResetToFactory); }));
        ASSERT_TRUE(settle());
    }

    EntriesDevice personal{"Personal"};
    EntriesDevice designs{"MyDesign"};
    EntriesDevice stick{"EBY_PC_CARD"};
    std::unique_ptr<ResetLog> log;
};

TEST_F(SetupResetPages, TheDeckStartsAtItsMenuWheneverThePageShowsAndItsButtonsWalkIt)
{
    personal.entries = 3;
    openReset();
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(99)});
    EXPECT_EQ(resetCard(), 0);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-reset-menu"));

    struct Step {
        const char* what;
        std::int16_t x, y;
        int card;           // the reset deck's card then, from 0; -1 for the main menu
        const char* screen; // its reference picture, or null
    };
    const Step steps[] = {
        {"reset settings", 265, 97, 1, "CUIWinSetup-reset-settings"},
        {"sewing reset", 250, 138, 6, "CUIWinSetup-reset-sewing"},
        {"its cancel", kCancelX, kOkY, 1, nullptr},
        {"back to the menu", kBackX, kBackY, 0, nullptr},
        {"delete user data", 265, 166, 2, "CUIWinSetup-reset-delete"},
        {"delete the personal programs", 266, 136, 4, "CUIWinSetup-reset-deletepersonal"},
        {"its cancel", kCancelX, kOkY, 2, nullptr},
        {"escape to the menu", 29, 150, 0, nullptr},
        {"reset settings again", 265, 97, 1, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        touch(step.x, step.y);
        EXPECT_EQ(resetCard(), step.card);
        if (step.screen != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(picture(), step.screen));
        }
    }
    EXPECT_TRUE(heard().empty()) << "nothing reset, nothing deleted";
    // Left on a choice, the page shows its menu the next time, and announces its sub-mode again.
    selectCard(kSetupDeck, 0);
    fresh();
    touch(300, 212);
    EXPECT_EQ(resetCard(), 0);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(99)});
    // The menu's back button shows the main menu.
    touch(kBackX, kBackY);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupResetPages, TheSewingResetSetsItsScopeWhenShownAndResetsOnOk)
{
    openReset();
    touch(265, 97);
    // Another scope first, as an earlier confirmation would have left it.
    ASSERT_TRUE(onUi([&] { window->getModelResetToFactory()->setValue(2.0F); }));
    touch(250, 138);
    EXPECT_EQ(scope(), UICUtil::CUIModelResetToFactory::kScopeSewing);
    fresh();
    touch(kOkX, kOkY);
    EXPECT_EQ(heard(), std::vector<std::string>{"reset 8"});
    // The stitch settings' temporary layer goes back too.
    EXPECT_EQ(fresh(), std::vector<std::string>{std::to_string(MSBI::CMsgSewResetStitchSettings::kId) + ":" +
                                                std::to_string(MSBI::CMsgSewResetStitchSettings::eTemporary) + ",1"});
    EXPECT_EQ(resetCard(), 1) << "back to the reset choice";
}

TEST_F(SetupResetPages, TheUnreachedConfirmationsSetTheirScopesAndTheLastForgetsTheFootControls)
{
    openReset();
    struct Case {
        int card; // from 0
        std::int32_t scope;
        std::int16_t okX, okY;
        std::vector<std::string> heard;
        const char* screen;
    };
    const Case cases[] = {
        {7, UICUtil::CUIModelResetToFactory::kScopeGeneral, kOkX, kOkY, {"reset 4"}, "CUIWinSetup-reset-embroidery"},
        {8, UICUtil::CUIModelResetToFactory::kScopeBoth, kOkX, kOkY, {"reset 12"}, "CUIWinSetup-reset-all"},
        {9, UICUtil::CUIModelResetToFactory::kScopeBoth, 380, 251, {"reject feet"}, "CUIWinSetup-reset-footcontrols"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(onUi([&] { window->getModelResetToFactory()->setValue(0.0F); }));
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFValueModel* value = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kResetDeck))->getValueModel();
            value->setValue(value->getMinimum() + static_cast<float>(c.card));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(scope(), c.scope);
        EXPECT_TRUE(screentest::matchesScreen(picture(), c.screen));
        touch(c.okX, c.okY);
        EXPECT_EQ(heard(), c.heard);
        EXPECT_EQ(resetCard(), 1);
    }
}

TEST_F(SetupResetPages, ThePersonalProgramsCountFollowsTheDevice)
{
    personal.entries = 3;
    openReset();
    touch(265, 166);
    ASSERT_EQ(resetCard(), 2);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-reset-delete"));
    // Fewer entries on the device: the count is taken again whenever the card is drawn.
    personal.entries = 1;
    touch(266, 136);
    ASSERT_EQ(resetCard(), 4);
    touch(kCancelX, kOkY);
    ASSERT_EQ(resetCard(), 2);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-reset-delete-one"));
}

TEST_F(SetupResetPages, OkDeletesThePersonalProgramsAndTheCountShowsWhatIsLeft)
{
    personal.entries = 2;
    enterResetSubMode();
    openReset();
    touch(265, 166);
    touch(266, 136);
    ASSERT_EQ(resetCard(), 4);
    touch(kOkX, kOkY);
    EXPECT_EQ(resetCard(), 2);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return personal.entries.load() == 0; })) << "each entry deleted";
    // Drawn again: none left, the button shows 0 and is disabled.
    touch(29, 150);
    touch(265, 166);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-reset-delete-none"));
    EXPECT_TRUE(heard().empty()) << "no reset";
}

// The design catalogs open only on a machine with an embroidery subsystem, which this one lacks:
// the cards show no designs, and OK deletes nothing on the devices.
TEST_F(SetupResetPages, TheUnreachedDesignDeletionsShowTheirCountsAndReturnToTheDeletionChoice)
{
    designs.entries = 4;
    stick.entries = 2;
    enterResetSubMode();
    openReset();
    struct Case {
        int card; // from 0
        const char* screen;
    };
    for (const Case& c : {Case{3, "CUIWinSetup-reset-deletedesigns"}, Case{5, "CUIWinSetup-reset-deletestick"}}) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFValueModel* value = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kResetDeck))->getValueModel();
            value->setValue(value->getMinimum() + static_cast<float>(c.card));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_TRUE(screentest::matchesScreen(picture(), c.screen));
        touch(kOkX, kOkY);
        EXPECT_EQ(resetCard(), 2) << "back to the deletion choice";
    }
    EXPECT_EQ(designs.entries.load(), 4);
    EXPECT_EQ(stick.entries.load(), 2);
    EXPECT_TRUE(heard().empty());
}

} // namespace setupresettest
