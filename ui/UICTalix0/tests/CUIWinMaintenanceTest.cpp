// The maintenance reminder with its real screen file, on the UI thread's window loop: the screen
// loads with every name bound (21 widgets, its pictures and help pages in the factory archives);
// the reminder counters open it on the lubrication or the service card, confirm resets the
// lubrication counter and closes, cancel closes and leaves the reminder, and the dealer lines show
// parameters 284 to 287.
#include "ui/UICTalix0/CUIWinMaintenance.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace maintenancewindowtest {

using popupscreentest::modelText;
using UICTalix0::CUIWinMaintenance;
using MaintenanceModel = UICUtil::CUIModelMaintenance;

class MaintenanceScreen : public popupscreentest::PopupScreen {
protected:
    void SetUp() override
    {
        popupscreentest::PopupScreen::SetUp();
        ASSERT_TRUE(onUi([this] {
            model = new MaintenanceModel;
            ASSERT_TRUE(model->create());
            ASSERT_TRUE(model->startOnThread(ui));
            model->initialize(UICI::CUIConfirmationTokenHandle());
            window = std::make_unique<CUIWinMaintenance>(model, library.get());
            requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{
                MaintenanceModel::kStitchesOverLubrication, MaintenanceModel::kStitchesOverMaintenance});
        }));
    }
    void TearDown() override
    {
        if (isOpen()) {
            ASSERT_TRUE(onUi([this] { window->close(); }));
        }
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            window.reset();
            model->terminate();
            requests.reset();
        }));
        popupscreentest::PopupScreen::TearDown();
    }
    // The parameter's new value on the bus. Posted: a reminder that opens the window runs its modal
    // loop inside the delivery, and the loop goes on serving the UI thread's work.
    template <class Value>
    void announce(std::uint16_t id, Value value)
    {
        const PARI::ParameterConstPtr parameter = uicutiltest::tempParameter(id, value);
        post([parameter] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
        ASSERT_TRUE(settle());
    }
    bool isOpen() { return windowOpen(*window); }
    // On the UI thread: the widget of the open window's table row (2 up to 21), or null.
    UIF::CUIFWidget* rowHere(int number) { return windowRowHere(*window, number); }
    UIF::CUIFWidget* row(int number) { return windowRow(*window, number); }
    // "closed", "lubrication" or "service" (the main deck's card), "none".
    std::string screen()
    {
        std::string text = "closed";
        EXPECT_TRUE(onUi([&] {
            if (!window->isOpen() || window->getContent() == nullptr) {
                return;
            }
            const int card = popupscreentest::shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(rowHere(2)));
            text = card == 0 ? "lubrication" : card == 1 ? "service" : "none";
        }));
        return text;
    }
    float reminder()
    {
        float value = -1.0F;
        EXPECT_TRUE(onUi([&] { value = model->getValue(); }));
        return value;
    }

    MaintenanceModel* model = nullptr;
    std::unique_ptr<CUIWinMaintenance> window;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
};

} // namespace maintenancewindowtest

using namespace maintenancewindowtest;

TEST_F(MaintenanceScreen, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(*library, CUIWinMaintenance::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(facts.nodes, 21U);
    const std::set<std::string> pictures = {"BUTTON_CANCEL",
                                            "MAINTENANCE_LUBRICATION",
                                            "AS1-E",
                                            "OK",
                                            "EXCLAMATION",
                                            "SERVICE",
                                            "MAINTENANCE_SERVICE",
                                            "DEALERDATA",
                                            "DEALERFIRSTNAME",
                                            "DEALERLASTNAME",
                                            "DEALERTELEPHONENUMBER",
                                            "DEALERMOBILENUMBER"};
    EXPECT_EQ(facts.pictures, pictures);
    const std::set<std::string> pages = {"w4705", "w4706", "w4707", "w4708"};
    EXPECT_EQ(facts.helpPages, pages);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    popupscreentest::expectPacked(pictures, pages);
}

TEST_F(MaintenanceScreen, ConfirmingTheLubricationResetsItsCounterAndCloses)
{
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{5});
    ASSERT_EQ(screen(), "lubrication");
    click(row(6));
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"254=0"}) << "the counter before the close";
    EXPECT_EQ(screen(), "closed");
    // The machine's answer sets the model to 0: the window stays closed.
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{0});
    EXPECT_EQ(reminder(), 0.0F);
    EXPECT_EQ(screen(), "closed");
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(MaintenanceScreen, CancelKeepsTheReminderAndOnlyAChangeOfItOpensTheWindowAgain)
{
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{5});
    ASSERT_EQ(screen(), "lubrication");
    click(row(4));
    EXPECT_EQ(screen(), "closed");
    EXPECT_EQ(reminder(), 1.0F);
    EXPECT_TRUE(requests->requests().empty()) << "cancel resets nothing";
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{9});
    EXPECT_EQ(screen(), "closed") << "the reminder did not change";
    announce(MaintenanceModel::kStitchesOverMaintenance, std::int32_t{1});
    EXPECT_EQ(screen(), "service");
    click(row(11));
    EXPECT_EQ(screen(), "closed");
    EXPECT_TRUE(requests->requests().empty()) << "the service card resets nothing";
}

TEST_F(MaintenanceScreen, AServiceCountTurnsTheOpenWindowToItsCardAndALubricationCountOfZeroClosesIt)
{
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{5});
    ASSERT_EQ(screen(), "lubrication");
    UIF::CUIFWidget* root = nullptr;
    ASSERT_TRUE(onUi([&] { root = window->getContent(); }));
    announce(MaintenanceModel::kStitchesOverMaintenance, std::int32_t{3});
    EXPECT_EQ(screen(), "service");
    UIF::CUIFWidget* now = nullptr;
    ASSERT_TRUE(onUi([&] { now = window->getContent(); }));
    EXPECT_EQ(now, root) << "the same window, not a new one";
    EXPECT_EQ(dialogs(), 1);
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{0});
    EXPECT_EQ(reminder(), 0.0F);
    EXPECT_EQ(screen(), "closed");
}

// The picture with the rectangles (x, y, w, h) blanked: the blinking symbols step on the kit's
// timer, which runs in real time here.
gktest::Picture maintenanceBlanked(gktest::Picture picture, std::initializer_list<std::array<int, 4>> areas)
{
    for (const std::array<int, 4>& area : areas) {
        for (int y = area[1]; y < area[1] + area[3] && y < picture.height; ++y) {
            for (int x = area[0]; x < area[0] + area[2] && x < picture.width; ++x) {
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = 0;
            }
        }
    }
    return picture;
}

TEST_F(MaintenanceScreen, TheDealerLinesShowTheirParametersAndTheCardsDrawAsTheirReferences)
{
    announce(284, std::string("Anna"));
    announce(285, std::string(""));
    announce(286, std::string("044 123 45 67"));
    announce(287, std::string("079 765 43 21"));
    announce(MaintenanceModel::kStitchesOverLubrication, std::int32_t{5});
    ASSERT_EQ(screen(), "lubrication");
    EXPECT_TRUE(
        screentest::matchesScreen(maintenanceBlanked(picture(), {{13, 214, 50, 50}}), "CUIWinMaintenance-lubrication"));
    announce(MaintenanceModel::kStitchesOverMaintenance, std::int32_t{2});
    ASSERT_EQ(screen(), "service");
    std::vector<std::string> lines;
    ASSERT_TRUE(onUi([&] {
        for (int number = 18; number <= 21; ++number) {
            lines.push_back(modelText(rowHere(number)));
        }
    }));
    EXPECT_EQ(lines, (std::vector<std::string>{"Anna", "", "044 123 45 67", "079 765 43 21"}))
        << "an empty line shows its picture alone";
    EXPECT_TRUE(
        screentest::matchesScreen(maintenanceBlanked(picture(), {{9, 216, 54, 50}}), "CUIWinMaintenance-service"));
}

// The UI application always passes its model; a window without one is a programming error.
TEST(MaintenanceWindowDeath, AWindowWithoutItsModelGoesToTheAssertionHandler)
{
    EXPECT_DEATH(CUIWinMaintenance window(nullptr), "IUIWinMaintenance\\.cpp:70");
}
