// The setup window's embroidery settings and hoop calibration, touched in the headless kit: the
// settings card that no menu button selects (its knobs, switches and the pack position), the hoop
// choice, and the calibration cards: their sub-modes, arrows that step one or both correction
// offsets (y first on the diagonals), Cancel that restores the offsets the card was shown with, OK
// that keeps and saves them, and the hoop picture alone while the hoop model's value is 0.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/tests/UicEbyHoopSupport.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace setupembroiderytest {

using setupwintest::kSetupDeck;

constexpr const char* kFile = "card05embroidery";
constexpr const char* kEmbroideryDeck = "0.1";
constexpr const char* kHoopDeck = "0.1.2.1";
// The first hoop's arrow deck, which its card writes out in full.
constexpr const char* kFirstArrowDeck = "0.1.2.1.2.4";
// The points of the controls on the screen.
constexpr std::int16_t kOkX = 373, kCancelX = 443, kOkY = 238;

class SetupEmbroideryPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The hoops' geometry, which the hoop model loads for the hoop it selects.
        THM::CThreadMGR::instance()->registerThreadOwner(&hoops);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&hoops);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([&] {
            hoop = new UICEby::CUICEbyModelHoop(ui);
            hoop->create();
            mainApp = std::make_unique<uitest::KnobMainApp>(m_knobLog);
            requests = std::make_unique<screentest::ParameterRequests>(
                std::initializer_list<std::uint16_t>{offsetX, offsetY, cutter, manualCut, tieOff});
        }));
    }
    void TearDown() override
    {
        close();
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            mainApp.reset();
            if (hoop != nullptr) {
                hoop->terminate();
            }
        }));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { delete hoop; }));
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&hoops);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&hoops);
        setupwintest::SetupWindow::TearDown();
    }

    // Opens the window on the embroidery settings, which no menu button selects.
    void openEmbroidery()
    {
        open();
        fresh();
        selectCard(kSetupDeck, 4);
    }
    void selectHoop(int index)
    {
        ASSERT_TRUE(onUi([&] {
            hoop->setValue(static_cast<float>(index));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    int card(const char* key)
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, key));
            if (deck != nullptr) {
                UIF::CUIFValueModel* value = deck->getValueModel();
                index = static_cast<int>(value->getValue() - value->getMinimum());
            }
        }));
        return index;
    }
    // The card of the first hoop's arrow deck that shows: 0 the arrows, 1 the hoop picture alone.
    int arrowCard()
    {
        int shownCard = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kFirstArrowDeck));
            UIF::CUIFWidget* current = deck != nullptr ? deck->currentWidget() : nullptr;
            shownCard = current == nullptr ? -1 : current == deck->cardWidget(0) ? 0 : 1;
        }));
        return shownCard;
    }
    void announceBool(std::uint16_t id, bool value)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(false))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    void announceOffsets(std::int32_t x, std::int32_t y)
    {
        announceLong(offsetX, x, 0, -1000, 1000);
        announceLong(offsetY, y, 0, -1000, 1000);
    }
    std::vector<std::string> parameterRequests() { return requests->since(); }
    std::set<std::string> knobRuns()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(m_knobLog); }));
        return std::set<std::string>(taken.begin(), taken.end());
    }
    static std::string param(std::uint16_t id, int value) { return std::to_string(id) + "=" + std::to_string(value); }

    const std::uint16_t offsetX = parameterId("EBY_MODULE_CORRECTION_OFFSET_X");
    const std::uint16_t offsetY = parameterId("EBY_MODULE_CORRECTION_OFFSET_Y");
    const std::uint16_t cutter = parameterId("EBY_AUTO_THREAD_CUTTER_IS_ON");
    const std::uint16_t manualCut = parameterId("EBY_STOP_FOR_MANUAL_CUT");
    const std::uint16_t tieOff = parameterId("EBY_AUTO_TIE_ON");
    uicebytest::NumberedHoops hoops;
    UICEby::CUICEbyModelHoop* hoop = nullptr;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<screentest::ParameterRequests> requests;

private:
    std::vector<std::string> m_knobLog;
};

TEST_F(SetupEmbroideryPages, TheSettingsHoldBothKnobsTheSwitchesAskAndSaveAndThePackButtonRunsItsScript)
{
    announceBool(cutter, false);
    announceBool(manualCut, true);
    announceBool(tieOff, false);
    openEmbroidery();
    EXPECT_EQ(card(kEmbroideryDeck), 0);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(134)});
    EXPECT_EQ(knobRuns(),
              (std::set<std::string>{"push 1 param " + std::to_string(parameterId("EBY_SPEED_LIMIT")) + " 360 10",
                                     "push 2 param " + std::to_string(parameterId("EBY_THREAD_TENSION_OFFSET")) +
                                         " 200 0.025"}));
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-embroidery"));

    // The thread cutter and the manual cut save on pen-up; the tie-off switch only asks.
    struct Case {
        std::int16_t x;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {105, {param(cutter, 1), "save"}},
        {175, {param(manualCut, 0), "save"}},
        {246, {param(tieOff, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        parameterRequests();
        touch(c.x, 194);
        EXPECT_EQ(parameterRequests(), c.asked);
    }
    // The pack position runs its script of the standard service archive (which this root lacks).
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        touch(317, 194);
        ASSERT_TRUE(settle());
        EXPECT_NE(capture.text().find("servicescriptsstandard.zip|packposition.xml"), std::string::npos)
            << capture.text();
    }
    EXPECT_TRUE(parameterRequests().empty());

    // The module button returns to the main menu and gives both knobs back.
    touch(30, 147);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_EQ(knobRuns(), (std::set<std::string>{"pop 1", "pop 2"}));
}

TEST_F(SetupEmbroideryPages, TheHoopButtonsOpenTheirCalibrationCardsWhichAnnounceTheirSubModes)
{
    openEmbroidery();
    fresh();
    touch(425, 198);
    EXPECT_EQ(card(kEmbroideryDeck), 1);
    EXPECT_EQ(card(kHoopDeck), 0);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(134)});
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-hoopchoice"));

    struct Case {
        std::int16_t x, y;
        int card;
        int announced;
        const char* screen;
    };
    const Case cases[] = {
        {185, 137, 1, 121, "CUIWinSetup-hoop1"},
        {263, 137, 2, 122, "CUIWinSetup-hoop2"},
        {340, 136, 3, 123, "CUIWinSetup-hoop3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // The card's own hoop (its card value 2, 3 or 4), for which it shows the arrows.
        selectHoop(c.card + 1);
        touch(c.x, c.y);
        EXPECT_EQ(card(kHoopDeck), c.card);
        EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(c.announced)});
        EXPECT_TRUE(screentest::matchesScreen(picture(), c.screen));
        // Cancel returns to the choice.
        touch(kCancelX, kOkY);
        EXPECT_EQ(card(kHoopDeck), 0);
        EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(134)});
    }
    // The choice's back button shows the settings, its OK the main menu.
    touch(30, 146);
    EXPECT_EQ(card(kEmbroideryDeck), 0);
    touch(425, 198);
    parameterRequests();
    touch(kOkX, kOkY);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
}

TEST_F(SetupEmbroideryPages, TheArrowsStepTheOffsetsCancelRestoresThemAndOkKeepsAndSaves)
{
    selectHoop(2);
    announceOffsets(100, 200);
    openEmbroidery();
    touch(425, 198);
    touch(185, 137);
    ASSERT_EQ(card(kHoopDeck), 1);
    ASSERT_EQ(arrowCard(), 0);

    // Each arrow asks for steps of 5 from the reported offsets; a diagonal steps y, then x.
    struct Arrow {
        const char* name;
        std::int16_t x, y;
        std::vector<std::string> asked;
    };
    const Arrow arrows[] = {
        {"up left", 159, 34, {param(offsetY, 205), param(offsetX, 95)}},
        {"up", 246, 34, {param(offsetY, 205)}},
        {"up right", 332, 34, {param(offsetY, 205), param(offsetX, 105)}},
        {"left", 159, 105, {param(offsetX, 95)}},
        {"right", 332, 105, {param(offsetX, 105)}},
        {"down left", 159, 176, {param(offsetY, 195), param(offsetX, 95)}},
        {"down", 246, 176, {param(offsetY, 195)}},
        {"down right", 332, 176, {param(offsetY, 195), param(offsetX, 105)}},
    };
    parameterRequests();
    for (const Arrow& arrow : arrows) {
        SCOPED_TRACE(arrow.name);
        touch(arrow.x, arrow.y);
        EXPECT_EQ(parameterRequests(), arrow.asked);
    }

    // The owner took several steps; Cancel asks for the offsets of the card's showing, x first.
    announceOffsets(115, 190);
    touch(kCancelX, kOkY);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(offsetX, 100), param(offsetY, 200)}));
    EXPECT_EQ(card(kHoopDeck), 0);

    // Shown again with the restored offsets: OK after a step keeps it and saves, restoring nothing.
    announceOffsets(100, 200);
    touch(185, 137);
    touch(332, 105);
    announceOffsets(105, 200);
    parameterRequests();
    touch(kOkX, kOkY);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
    EXPECT_EQ(card(kHoopDeck), 0);
}

TEST_F(SetupEmbroideryPages, AHoopModelValueOfZeroShowsTheHoopAloneWithoutArrows)
{
    selectHoop(0);
    announceOffsets(100, 200);
    openEmbroidery();
    touch(425, 198);
    touch(185, 137);
    EXPECT_EQ(arrowCard(), 1);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-hoop1-nohoop"));
    parameterRequests();
    for (const std::int16_t x : {159, 246, 332}) {
        touch(x, 34);
    }
    EXPECT_TRUE(parameterRequests().empty()) << "no arrow to touch";
    // Another hoop brings the arrows.
    // Another hoop than the card's shows the hoop alone too (the tables' select mode 2 falls back
    // to the last card); the card's own hoop brings the arrows.
    selectHoop(1);
    EXPECT_EQ(arrowCard(), 1);
    selectHoop(2);
    EXPECT_EQ(arrowCard(), 0);
}

} // namespace setupembroiderytest
