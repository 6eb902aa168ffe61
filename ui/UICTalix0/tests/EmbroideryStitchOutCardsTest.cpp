// The embroidery window's stitch-out card with its hoop and needle panels, and the cards around the
// stitch-out: thread brands, skipping, the design-fit, recalculation and out-of-hoop alerts, the
// thread tension, the deletion of a stored design and the stitch settings. Real screen files over
// the package's real controller, combined design, drawer and thread charts; the controller's screen
// number and models driven directly, touches on the built screen, and the knob bindings, the
// module's messages and the parameter change requests recorded.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyThreadBrand.h"
#include "persistence/PLA/testsupport/MemoryReader.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICTalix0/tests/EbyWindowFixture.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ebystitchouttest {

using Lines = std::vector<std::string>;

using uitest::sortedLines;

// The module's move requests ("position <id>") and the violated condition items ("violated
// <name>"), in their order.
class StitchOutModule : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                        public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
public:
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        note("position " + std::to_string(message->getPositionId()));
    }
    void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override
    {
        note(std::string("violated ") + CCVI::getConditionItemName(message->getItem()));
    }
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_heard, {});
    }

private:
    void note(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::move(line));
    }
    std::mutex m_mutex;
    Lines m_heard;
};

// A click callback that counts the touches its widget takes.
class StitchOutProbe : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget*) override { ++runs; }
    int runs = 0;
};

class EbyStitchOut : public ebywintest::EmbroideryWindowFixture {
protected:
    void SetUp() override
    {
        ebywintest::EmbroideryWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        THM::CThreadMGR::instance()->registerThreadOwner(&m_hoops);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&m_hoops);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        // The knobs are bound through the main application that the window finds when it builds.
        ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(knobs); }));
        build();
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] {
            if (window != nullptr) {
                window->close();
            }
            kit->run();
            mainApp.reset();
        }));
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&m_hoops);
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_hoops);
        ebywintest::EmbroideryWindowFixture::TearDown();
    }

    // From editing to the stitch-out's fit check: the stitch-out asked for, the module reporting
    // hoop 5 (100 x 130 mm) attached, a recalculation, if one runs, done.
    void stitchOutInHoopFive()
    {
        ASSERT_TRUE(inState(UICEby::CUICEbyControl::kEditDesign));
        runAction(app->getActionStitchOut());
        ASSERT_TRUE(inState(UICEby::CUICEbyControl::kDetectingHoop));
        ASSERT_TRUE(onUi([] { EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(5, 1, 0, 0, false, false); }));
        ASSERT_TRUE(settleWithKit());
        if (inState(UICEby::CUICEbyControl::kStitchOutRecalculateStitches)) {
            runAction(app->getActionOK());
        }
    }
    std::uint16_t param(const char* name) { return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name)); }
    // The thread tension as its owner reports it: between 0 and 9, 4.5 by default.
    void tension(float value)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(131));
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(kTensionDefault)));
        parameter->setMinValue(PARI::VariantPtr(new PARI::CVariant(0.0F)));
        parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(9.0F)));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
        ASSERT_TRUE(settleWithKit());
    }
    static constexpr float kTensionDefault = 4.5F;

    Lines knobs;
    std::unique_ptr<uitest::KnobMainApp> mainApp;

private:
    ebyedittest::RectangleHoops m_hoops;
};

const std::string kStitchOut = "card07stitchout";

// ---- The stitch-out card ---------------------------------------------------------------------

TEST_F(EbyStitchOut, TheCardOpensOnTheStitchOutViewEachTimeWhateverPanelWasLeftOpen)
{
    loadDesign(true, 300, 200, 2);
    show(7);
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1"), 0);
    struct Case {
        const char* panel;
        std::int16_t x, y;
        int card;
    };
    for (const Case c : {Case{"hoop", 30, 50, 1}, Case{"needle and plate", 28, 189, 2}}) {
        SCOPED_TRACE(c.panel);
        press(c.x, c.y);
        EXPECT_EQ(shownCardOf(kStitchOut, "0.1"), c.card);
        show(8);
        show(7);
        EXPECT_EQ(shownCardOf(kStitchOut, "0.1"), 0) << "shown again: the view";
    }
}

TEST_F(EbyStitchOut, TheStartButtonLiesOverTheStitchOutTabAndTakesItsTouch)
{
    loadDesign(true, 300, 200, 1);
    show(7);
    UIF::CUIFWidget* start = nullptr;
    UIF::CUIFWidget* tab = nullptr;
    auto* startProbe = new StitchOutProbe;
    auto* tabProbe = new StitchOutProbe;
    ASSERT_TRUE(onUi([&] {
        start = widget(kStitchOut, "0.1.1.13");
        tab = widget(kStitchOut, "0.1.1.6");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(tab, nullptr);
        start->addActionCB(startProbe);
        tab->addActionCB(tabProbe);
    }));
    press(450, 235);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(startProbe->runs, 1);
        EXPECT_EQ(tabProbe->runs, 0);
    }));
    // The start button blinks between the start picture and the stitch-out picture every 20 ticks.
    const int phase = shownCardOf(kStitchOut, "0.1.1.13.1");
    ticks(19);
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1.1.13.1"), phase);
    ticks(1);
    EXPECT_NE(shownCardOf(kStitchOut, "0.1.1.13.1"), phase);
}

TEST_F(EbyStitchOut, StopLayersHideTheMonochromeButtonForOneLayerAndTheArrowsStopAtTheEnds)
{
    loadDesign(true, 300, 200, 1);
    show(7);
    EXPECT_FALSE(drawn(kStitchOut, "0.1.1.14")) << "one stop layer: no monochrome button";
    EXPECT_FALSE(enabled(kStitchOut, "0.1.1.11"));
    EXPECT_FALSE(enabled(kStitchOut, "0.1.1.12"));
    loadDesign(true, 300, 200, 3);
    EXPECT_TRUE(drawn(kStitchOut, "0.1.1.14"));

    // Three layers: from the first, left stays and right steps; from the last the other way round.
    struct Case {
        float from;
        std::int16_t x;
        float to;
        bool leftEnabled, rightEnabled; // after the touch
    };
    const Case cases[] = {
        {0, 41, 0, false, true},  // left at the first: no wrap to the last
        {0, 331, 1, true, true},  // right: the next
        {2, 331, 2, true, false}, // right at the last: no wrap to the first
        {2, 41, 1, true, true},   // left: the previous
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " touched at " + std::to_string(c.x));
        setModelValue(kStitchOut, "0.1.1.10", c.from);
        press(c.x, 242);
        EXPECT_EQ(modelValue(kStitchOut, "0.1.1.10"), c.to);
        EXPECT_EQ(enabled(kStitchOut, "0.1.1.11"), c.leftEnabled);
        EXPECT_EQ(enabled(kStitchOut, "0.1.1.12"), c.rightEnabled);
    }
}

TEST_F(EbyStitchOut, TheBobbinWarningShowsAtTheThresholdAndBlinksEveryFifteenTicks)
{
    loadDesign(true, 300, 200, 1);
    show(7);
    const std::uint16_t bobbin = 337;
    // The warning card (1) at 25 percent and below; above it the empty card, which draws nothing.
    struct Case {
        std::int32_t level;
        bool warning;
    };
    for (const Case c : {Case{100, false}, Case{26, false}, Case{25, true}, Case{5, true}, Case{30, false}}) {
        SCOPED_TRACE(c.level);
        announce(uicutiltest::tempParameter(bobbin, c.level));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(kStitchOut, "0.1.1.3") == 1, c.warning);
    }
    announce(uicutiltest::tempParameter(bobbin, std::int32_t{10}));
    ASSERT_TRUE(settleWithKit());
    const int phase = shownCardOf(kStitchOut, "0.1.1.3.2.1");
    ticks(14);
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1.1.3.2.1"), phase);
    ticks(1);
    EXPECT_NE(shownCardOf(kStitchOut, "0.1.1.3.2.1"), phase);
}

// ---- Hoop panel ------------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheHoopPanelsCalloutBindsTheKnobsToTheDesignMovesAndItsButtonsResetTheOffsets)
{
    loadDesign(true, 300, 200, 1);
    show(7);
    knobs.clear();
    press(30, 50);
    ASSERT_EQ(shownCardOf(kStitchOut, "0.1"), 1);
    EXPECT_EQ(knobs, Lines{}) << "the closed callout binds no knob";
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1.2.2"), 0);
    press(370, 108);
    ASSERT_EQ(shownCardOf(kStitchOut, "0.1.2.2"), 1);
    EXPECT_EQ(sortedLines(knobs), (Lines{"push 1 action 100", "push 2 action 100"}));
    knobs.clear();

    // Each knob moves the design its way; a touch on its offset button resets that offset only.
    struct Case {
        std::uint16_t knob;
        const char* button;
        std::int16_t x, y;
        const char* other;
    };
    for (const Case c :
         {Case{1, "0.1.2.2.2.1", 288, 73, "0.1.2.2.2.2"}, Case{2, "0.1.2.2.2.2", 288, 141, "0.1.2.2.2.1"}}) {
        SCOPED_TRACE(c.button);
        bool bound = false;
        ASSERT_TRUE(onUi([&] {
            bound = mainApp->knobs.turn(c.knob, 3.0F);
            kit->run();
        }));
        ASSERT_TRUE(bound) << "the callout's binding is on top of the knob";
        ASSERT_TRUE(settleWithKit());
        const float moved = modelValue(kStitchOut, c.button);
        EXPECT_NE(moved, 0.0F) << "the knob moved the design";
        EXPECT_EQ(modelValue(kStitchOut, c.other), 0.0F);
        press(c.x, c.y);
        EXPECT_EQ(modelValue(kStitchOut, c.button), 0.0F) << "the button reset the offset";
    }

    // Closing the callout pops both knobs; so does leaving the card with the callout open.
    press(370, 108);
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1.2.2"), 0);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2"}));
    knobs.clear();
    press(370, 108);
    show(8);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2", "push 1 action 100", "push 2 action 100"}));
}

TEST_F(EbyStitchOut, TheHoopPanelSendsTheDefinedPositionsAndItsEscapeReportsTheStitchPositionFirst)
{
    std::unique_ptr<StitchOutModule> heard;
    ASSERT_TRUE(onUi([&] { heard = std::make_unique<StitchOutModule>(); }));
    StitchOutModule& module = *heard;
    loadDesign(true, 300, 200, 1);
    show(7);
    press(30, 50);
    press(428, 108); // centre
    press(428, 50);  // bobbin change
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(module.take(), (Lines{"position 0", "position 1"}));
    press(28, 147);
    EXPECT_EQ(module.take(), (Lines{"violated ValidEbyStitchPos"}));
    EXPECT_EQ(shownCardOf(kStitchOut, "0.1"), 0);
    ASSERT_TRUE(onUi([&] { heard.reset(); }));
}

TEST_F(EbyStitchOut, BastingStepsThroughItsThreeStatesAndWrapsFromTwoBackToNone)
{
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi(
        [&] { requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{366}); }));
    loadDesign(true, 300, 200, 1);
    show(7);
    press(30, 50);
    // Each touch asks for the next state; the parameter's owner answers, and the button shows it:
    // none and along the designs with the basting picture, along the hoop with the hoop's.
    struct Case {
        std::int32_t value;
        std::string asked;
        int card;
        bool selected;
    };
    const Case cases[] = {{0, "366=1", 0, false}, {1, "366=2", 1, true}, {2, "366=0", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        announce(uicutiltest::tempParameter(std::uint16_t{366}, c.value));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(kStitchOut, "0.1.2.6.1"), c.card);
        EXPECT_EQ(selected(kStitchOut, "0.1.2.6"), c.selected);
        press(370, 28);
        ASSERT_TRUE(onUi([&] {
            ASSERT_FALSE(requests->requests().empty());
            EXPECT_EQ(requests->requests().back(), c.asked);
        }));
    }
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

// ---- Needle and stitch-plate panel -------------------------------------------------------------

TEST_F(EbyStitchOut, TheNeedleListPagesByTenTheSecurityButtonFollowsThePlateAndNeedleAndLeadsBack)
{
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{param("KVD_NEEDLE_NAME"), param("KVD_STITCH_PLATE_NAME")});
    }));
    std::vector<std::string> needles;
    for (int i = 1; i <= 12; ++i) {
        needles.push_back("N" + std::to_string(i));
    }
    announce(uicutiltest::tempParameter(param("KVD_NEEDLE_AVAILABLE_NAMES"), std::vector<std::string>{"N1", "N2"}));
    announce(
        uicutiltest::tempParameter(param("KVD_STITCH_PLATE_AVAILABLE_NAMES"),
                                   std::vector<std::string>{"STANDARD", "ZZ0", "CUT", "STEP_CUT", "PUNCH", "EXTRA"}));
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_NAME"), std::string("CUT")));
    loadDesign(true, 300, 200, 1);
    show(7);
    press(28, 189);
    ASSERT_EQ(shownCardOf(kStitchOut, "0.1"), 2);
    const std::string list = "0.1.3.2";
    // With nothing to page the list takes both scroll buttons away.
    EXPECT_FALSE(drawn(kStitchOut, "0.1.3.3"));
    EXPECT_FALSE(drawn(kStitchOut, "0.1.3.4")) << "two needles: nothing to page";

    announce(uicutiltest::tempParameter(param("KVD_NEEDLE_AVAILABLE_NAMES"), needles));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(firstShown(kStitchOut, list), 0);
    EXPECT_FALSE(enabled(kStitchOut, "0.1.3.3"));
    EXPECT_TRUE(enabled(kStitchOut, "0.1.3.4"));
    press(435, 116);
    EXPECT_EQ(firstShown(kStitchOut, list), 10) << "one page of ten";
    EXPECT_TRUE(enabled(kStitchOut, "0.1.3.3"));
    EXPECT_FALSE(enabled(kStitchOut, "0.1.3.4"));
    press(435, 50);
    EXPECT_EQ(firstShown(kStitchOut, list), 0);

    // The plate list marks the plate in use and a touch asks for another; it does not page.
    EXPECT_TRUE(selected(kStitchOut, "0.1.3.5.3"));
    EXPECT_FALSE(selected(kStitchOut, "0.1.3.5.1"));
    press(75 + 78 + 35, 171 + 35);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(requests->requests().size(), 1U); }));
    EXPECT_EQ(firstShown(kStitchOut, "0.1.3.5"), 0);

    // The security button's look follows the plate (and a needle off its default), and leads back
    // to the view in either look.
    struct Case {
        const char* plate;
        bool alerted;
    };
    for (const Case c : {Case{"ZZ0", false}, Case{"STANDARD", true}, Case{"CUT", false}, Case{"PUNCH", true}}) {
        SCOPED_TRACE(c.plate);
        announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_NAME"), std::string(c.plate)));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(selected(kStitchOut, "0.1.3.1"), c.alerted);
        EXPECT_EQ(selected(kStitchOut, "0.1.1.18"), c.alerted);
        press(28, 140);
        EXPECT_EQ(shownCardOf(kStitchOut, "0.1"), 0);
        press(28, 189);
    }
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

// ---- Thread brands -----------------------------------------------------------------------------

// A chart of twelve threads "Testline" 0101 ... 0112, as the chart files hold them.
std::string stitchOutChart()
{
    std::string chart;
    for (int i = 1; i <= 12; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "01%02d,Testline,Colour %d,-,%d,%d,%d\n", i, i, 20 * i, 200 - 10 * i, 100);
        chart += line;
    }
    return chart;
}

TEST_F(EbyStitchOut, TheThreadBrandCardPagesTheThreadsByFiveAndMarksTheChosenOne)
{
    const std::string card = "card22threadcolours";
    loadDesign(true, 300, 200, 2);
    show(22);
    ASSERT_TRUE(onUi([&] {
        platest::MemoryReader reader(stitchOutChart());
        app->getThreadBrand()->getThreadList()->loadChart(&reader);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());

    // Twelve threads, five a page: down twice to the last page, where down is disabled, and up.
    struct Case {
        std::int16_t y; // 163 up, 229 down
        int first;
        bool up, down;
    };
    EXPECT_FALSE(enabled(card, "0.1.1.4"));
    EXPECT_TRUE(enabled(card, "0.1.1.5"));
    const Case cases[] = {{229, 5, true, true}, {229, 10, true, false}, {229, 10, true, false},
                          {163, 5, true, true}, {163, 0, false, true},  {163, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " to " + std::to_string(c.first));
        press(445, c.y);
        EXPECT_EQ(firstShown(card, "0.1.1.3"), c.first);
        EXPECT_EQ(enabled(card, "0.1.1.4"), c.up);
        EXPECT_EQ(enabled(card, "0.1.1.5"), c.down);
    }

    // The chosen thread's entry takes the selected look (the ">" marker on its fill).
    setModelValue(card, "0.1.1.3", 2.0F);
    for (int item = 1; item <= 5; ++item) {
        EXPECT_EQ(selected(card, "0.1.1.3." + std::to_string(item)), item == 3) << item;
    }
    // A thread taken goes back to the colour layers.
    press(250, 73 + 37 + 18);
    EXPECT_EQ(screenNumber(), 30);
}

TEST_F(EbyStitchOut, TheThreadBrandKeypadTypesTheThreadNumberAndClosesAgain)
{
    const std::string card = "card22threadcolours";
    loadDesign(true, 300, 200, 2);
    show(22);
    const auto typed = [&] {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            const char* shown = app->getThreadBrand()->getThreadList()->getCodeEntryModel()->getText();
            text = shown != nullptr ? shown : "";
        }));
        return text;
    };
    EXPECT_NE(shownCardOf(card, "0.1.1.10"), 1);
    press(445, 99);
    ASSERT_EQ(shownCardOf(card, "0.1.1.10"), 1);
    struct Case {
        const char* key;
        std::int16_t x, y;
        const char* after;
    };
    const Case cases[] = {
        {"0", 270 + 55 + 20, 62 + 165 + 18, "0"},       {"1", 270 + 10 + 20, 62 + 48 + 18, "01"},
        {"9", 270 + 100 + 20, 62 + 126 + 18, "019"},    {"backspace", 270 + 100 + 20, 62 + 8 + 18, "01"},
        {"the number", 270 + 10 + 40, 62 + 9 + 18, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        press(c.x, c.y);
        EXPECT_EQ(typed(), c.after);
    }
    press(270 + 150 + 25, 62 + 11 + 25);
    EXPECT_NE(shownCardOf(card, "0.1.1.10"), 1);
}

TEST_F(EbyStitchOut, TheChartNameAppliesTheChartToEveryStopLayerAndPostsTheEscape)
{
    // From the design selection the controller's escape leads to the design editing (card 6).
    runAction(app->getActionNewDesign());
    ASSERT_EQ(shownScreen(), 0);
    loadDesign(true, 300, 200, 3);
    ASSERT_TRUE(onUi([&] {
        platest::MemoryReader reader(stitchOutChart());
        app->getThreadBrand()->getThreadList()->loadChart(&reader);
    }));
    show(22);
    // The chart's name is shown only while a chart file is chosen, and the test's chart is no
    // file: its click actions are run as a touch runs them.
    ASSERT_TRUE(onUi([&] {
        widget("card22threadcolours", "0.1.1.8")->runActions();
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(screenNumber(), 6) << "the escape was posted";
    ASSERT_TRUE(onUi([&] {
        UICEby::CUICEbyCombinedDesign* design = app->getCombinedDesign();
        for (int layer = 0; layer < 3; ++layer) {
            SCOPED_TRACE(layer);
            UEPI::IThreadData* thread = design->getStopLayerAt(layer)->getThreadData();
            ASSERT_NE(thread, nullptr);
            EXPECT_STREQ(thread->getBrand(), "Testline") << "every stop layer has a thread of the chart";
        }
    }));
}

// ---- Skipping ----------------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheSkipCardBindsBothKnobsToSkippingWithItsFactorsAndTakesThemOffOnLeaving)
{
    loadDesign(true, 300, 200, 1);
    show(7);
    knobs.clear();
    show(23);
    EXPECT_EQ(sortedLines(knobs), (Lines{"push 1 action 96", "push 2 action 5000"}));
    knobs.clear();
    show(7);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2"}));
}

TEST_F(EbyStitchOut, TheSkipCardsUndoButtonShowsTheResetPictureOnlyWithAnOffset)
{
    const std::string card = "card23skipstitches";
    loadDesign(true, 300, 200, 1);
    show(23);
    EXPECT_FALSE(selected(card, "0.7")) << "no offset: the plain number";
    ASSERT_TRUE(onUi([&] {
        app->getControl()->setSkipStitchCount(12);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(modelValue(card, "0.7"), 12.0F);
    EXPECT_TRUE(selected(card, "0.7")) << "an offset: the reset picture under the number";
}

// ---- Alerts ------------------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheAlertsBlinkTheirMarksAndOnlyTheExclamationActsOnTheOutOfHoopCard)
{
    loadDesign(true, 300, 200, 1);
    struct Case {
        int screen;
        const char* file;
        const char* deck;
        int interval;
    };
    const Case cases[] = {{20, "card20notfitting", "0.4", 18},
                          {21, "card21recalculating", "0.2", 18},
                          {16, "card16outofhoop", "0.1.1", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        show(c.screen);
        EXPECT_EQ(shownCardOf(c.file, c.deck), 0);
        ticks(c.interval - 1);
        EXPECT_EQ(shownCardOf(c.file, c.deck), 0);
        ticks(1);
        EXPECT_NE(shownCardOf(c.file, c.deck), 0);
    }

    // On the out-of-hoop card a touch on the drawing reaches no action; the exclamation does.
    auto* drawing = new StitchOutProbe;
    auto* exclamation = new StitchOutProbe;
    ASSERT_TRUE(onUi([&] {
        widget("card16outofhoop", "0.2")->addActionCB(exclamation);
        widget("card16outofhoop", "0.1")->addActionCB(drawing);
    }));
    press(264, 60);
    press(30, 145);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(drawing->runs, 0) << "a panel takes no touch";
        EXPECT_EQ(exclamation->runs, 1);
    }));
}

TEST_F(EbyStitchOut, TheFitCardShowsOnlyForADesignOutsideTheAttachedHoopItsOkGoesOnAndItsCancelBackToEditing)
{
    // A design that fits hoop 5: the controller goes on to the stitch-out without the fit card.
    loadDesign(true, 300, 200, 1);
    runAction(app->getActionEditDesign());
    stitchOutInHoopFive();
    EXPECT_TRUE(inState(UICEby::CUICEbyControl::kStitchStopped));
    EXPECT_EQ(shownScreen(), 7);

    // One larger than the hoop: the fit card, on which cancel goes back to editing.
    loadDesign(true, 1200, 1600, 1);
    runAction(app->getActionEditDesign());
    stitchOutInHoopFive();
    EXPECT_TRUE(inState(UICEby::CUICEbyControl::kStitchOutCheckDesignFitsIntoHoop));
    ASSERT_EQ(shownScreen(), 20);
    EXPECT_TRUE(drawn("card20notfitting", "0.1")) << "the design in the hoop";
    press(448, 242);
    EXPECT_TRUE(inState(UICEby::CUICEbyControl::kEditDesign));
    EXPECT_EQ(screenNumber(), 6);
    // Again, and OK: the stitch-out goes on with the design as it is.
    stitchOutInHoopFive();
    ASSERT_EQ(shownScreen(), 20);
    press(383, 242);
    EXPECT_TRUE(inState(UICEby::CUICEbyControl::kStitchStopped));
    EXPECT_EQ(shownScreen(), 7);
}

TEST_F(EbyStitchOut, TheRecalculationBarFollowsTheProgress)
{
    show(21);
    for (int percent : {0, 40, 100}) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(onUi([&] {
            app->getControl()->getModelRecalculateStitchesProgress()->onProgress(percent);
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(modelValue("card21recalculating", "0.1"), static_cast<float>(percent));
        const gktest::Picture shot = picture();
        // The bar fills from the left in blue up to the value (0x0000FF), the rest stays unfilled.
        const int edge = 91 + 298 * percent / 100;
        if (percent > 0) {
            EXPECT_EQ(shot.At(edge - 3, 145), 0x0000FFU) << "filled left of " << edge;
        }
        if (percent < 100) {
            EXPECT_NE(shot.At(edge + 3, 145), 0x0000FFU) << "empty right of " << edge;
        }
    }
}

// ---- Thread tension ----------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheTensionButtonsStopAtTheLimitsAndThePicturesFollowTheDistanceFromTheDefault)
{
    const std::string card = "card18threadtension";
    const float low = 0.0F;
    const float high = 9.0F;
    const float byDefault = kTensionDefault;
    tension(byDefault);
    show(18);
    EXPECT_EQ(sortedLines(knobs), (Lines{"push 1 param 131 0 0.025", "push 2 param 131 0 0.025"}));

    // At each limit the button that way is disabled; the picture deck shows how far off the
    // default the tension lies (card 3 at the default and near it), the callout its selected look.
    struct Case {
        float value;
        bool up, down;
        int picture;
        bool off;
    };
    const Case cases[] = {
        {byDefault, true, true, 3, false},
        {byDefault + 0.01F, true, true, 3, false}, // rounds to the default's step
        {high, false, true, 7, true},
        {low, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tension(c.value);
        EXPECT_EQ(enabled(card, "0.4"), c.up);
        EXPECT_EQ(enabled(card, "0.5"), c.down);
        EXPECT_EQ(shownCardOf(card, "0.6"), c.picture);
        EXPECT_EQ(selected(card, "0.9"), c.off);
    }
    // The offset of Setup shows only when it is set.
    EXPECT_NE(shownCardOf(card, "0.7"), 1);
    knobs.clear();
    show(7);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2"}));
}

TEST_F(EbyStitchOut, TheTensionDebugBoxShowsTheRawValuesAndTheTtaPositionOnlyInTheDebugMode)
{
    const std::string card = "card18threadtension";
    // The tension axis's position as the system observes it.
    TCSI::CTraceObservable owner("EbyTensionOwner");
    TCSI::CObservableFloat position("TTA-Pos", owner, 12.5F);
    tension(kTensionDefault);
    announce(uicutiltest::tempParameter(std::uint16_t{16}, 0.5F));             // EBY_THREAD_TENSION_OFFSET
    announce(uicutiltest::tempParameter(std::uint16_t{257}, std::int32_t{3})); // KVD_THREAD_TENSION_ADJUSTMENT
    announce(uicutiltest::tempParameter(std::uint16_t{300}, 0.55F));           // KVD_THREAD_TENSION
    show(18);
    EXPECT_FALSE(drawn(card, "0.1")) << "not in the debug mode";

    // The developer word as the welcome text turns the debug mode on: the box and its lines show.
    announce(uicutiltest::tempParameter(UICI::IUIWinAdapter::kWelcomeTextId,
                                        std::string(UICI::IUIWinAdapter::kDefaultDeveloperText)));
    ASSERT_TRUE(settleWithKit());
    (void)picture(); // the list is filled when it is first drawn
    EXPECT_TRUE(drawn(card, "0.1"));
    for (const char* key : {"0.1.2", "0.1.3", "0.1.4"}) {
        EXPECT_TRUE(drawn(card, key)) << key;
    }
    // Setup offset, service offset, tension, each in its parameter adapter's own text.
    EXPECT_EQ(textOf(card, "0.1.2") + "/" + textOf(card, "0.1.3") + "/" + textOf(card, "0.1.4"), "5.0/3/0.5500");
    // The list's one entry shows what the observables give for "TTA-Pos".
    EXPECT_TRUE(drawn(card, "0.1.1.1"));
    EXPECT_EQ(textOf(card, "0.1.1.1"), "TTA-Pos: 12.500000");

    // Off again: hidden.
    announce(uicutiltest::tempParameter(UICI::IUIWinAdapter::kWelcomeTextId, std::string("Welcome")));
    ASSERT_TRUE(settleWithKit());
    EXPECT_FALSE(drawn(card, "0.1"));
}

TEST_F(EbyStitchOut, WithoutATtaPositionObservableTheDebugBoxsListIsEmptyAndNothingIsReported)
{
    const std::string card = "card18threadtension";
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    announce(uicutiltest::tempParameter(UICI::IUIWinAdapter::kWelcomeTextId,
                                        std::string(UICI::IUIWinAdapter::kDefaultDeveloperText)));
    show(18);
    (void)picture();
    EXPECT_TRUE(drawn(card, "0.1"));
    std::size_t entries = 99;
    ASSERT_TRUE(onUi([&] {
        auto* model = dynamic_cast<UICUtil::CUIModelObservables*>(widget(card, "0.1.1")->getPresentationModel());
        ASSERT_NE(model, nullptr);
        entries = model->getEntryCount();
    }));
    EXPECT_EQ(entries, 0U);
    EXPECT_FALSE(drawn(card, "0.1.1.1")) << "no entry to show";
    EXPECT_EQ(capture.text().find("Error"), std::string::npos) << capture.text();
}

// ---- Design deletion ---------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheDeletionCardWithoutAnOpenDeviceIsEmptyAndCancelGoesBackToEditing)
{
    const std::string card = "card05deletedesign";
    runAction(app->getActionNewDesign());
    show(5);
    EXPECT_EQ(modelValue(card, "0.2") >= 0.0F, false) << "nothing chosen";
    // Nothing to page: the list takes both scroll buttons away.
    EXPECT_FALSE(drawn(card, "0.5"));
    EXPECT_FALSE(drawn(card, "0.6"));
    EXPECT_FALSE(drawn(card, "0.1")) << "no folder open: no folder up";
    for (int item = 1; item <= 8; ++item) {
        EXPECT_FALSE(drawn(card, "0.2." + std::to_string(item))) << item;
    }
    press(450, 242);
    EXPECT_EQ(screenNumber(), 6) << "cancel posts the edit event";
}

// ---- Stitch settings ---------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheStitchSettingsStayPendingUntilOkAndCancelRestoresTheDesignsValues)
{
    const std::string card = "card24stitchsettings";
    loadDesign(true, 300, 200, 1);
    show(24);
    const float length = designValue(17);
    const float density = designValue(18);
    ASSERT_EQ(density, 100.0F);

    // Cancel: the designs keep their values and the card shows them again.
    setModelValue(card, "0.1.1.2", 1.0F);
    setModelValue(card, "0.1.2.5", 150.0F);
    setModelValue(card, "0.1.1.1.2.4", 5.0F);
    EXPECT_EQ(designValue(18), density) << "pending only";
    press(435, 237);
    EXPECT_EQ(designValue(18), density);
    EXPECT_EQ(designValue(17), length);
    EXPECT_EQ(modelValue(card, "0.1.2.5"), density);
    EXPECT_EQ(modelValue(card, "0.1.1.1.2.4"), length);

    // OK: a density of 150 gives the designs the factor 1.5.
    show(24);
    setModelValue(card, "0.1.2.5", 150.0F);
    press(360, 237);
    EXPECT_EQ(designValue(18), 150.0F);
    ASSERT_TRUE(onUi([&] {
        auto* factor = app->getCombinedDesign()->createModelDesignTransformation(18, true);
        factor->addRef();
        EXPECT_EQ(factor->getValue(), 150.0F);
        factor->release();
    }));
}

TEST_F(EbyStitchOut, TheSplitSwitchTogglesTheLengthControlsAndTheirKnobAndTheButtonsStopAtTheLimits)
{
    const std::string card = "card24stitchsettings";
    loadDesign(true, 300, 200, 1);
    show(24);
    setModelValue(card, "0.1.1.2", 0.0F);
    knobs.clear();
    // On: the length controls and knob 1; a click on the switch at 1 goes to 0, not 2.
    press(110, 71);
    EXPECT_EQ(modelValue(card, "0.1.1.2"), 1.0F);
    EXPECT_EQ(shownCardOf(card, "0.1.1.1"), 1);
    EXPECT_EQ(knobs, (Lines{"push 1 value 0 0.1"}));
    knobs.clear();
    press(110, 71);
    EXPECT_EQ(modelValue(card, "0.1.1.2"), 0.0F);
    EXPECT_NE(shownCardOf(card, "0.1.1.1"), 1);
    EXPECT_EQ(knobs, (Lines{"pop 1"}));
    press(110, 71);

    // The plus and minus buttons stop at 12.7 and 0.5 and are disabled there; no wrap.
    struct Case {
        float from;
        std::int16_t x; // plus, minus
        float to;
        bool plus, minus;
    };
    const std::int16_t plus = 21 + 59 + 72 + 190 + 25;
    const std::int16_t minus = 21 + 59 + 72 + 86 + 25;
    const Case cases[] = {{12.7F, plus, 12.7F, false, true}, {0.5F, minus, 0.5F, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        setModelValue(card, "0.1.1.1.2.4", c.from);
        press(c.x, 14 + 26 + 2 + 4 + 25);
        EXPECT_NEAR(modelValue(card, "0.1.1.1.2.4"), c.to, 0.001F);
        EXPECT_EQ(enabled(card, "0.1.1.1.2.1"), c.plus);
        EXPECT_EQ(enabled(card, "0.1.1.1.2.3"), c.minus);
    }
    press(435, 237);
}

// ---- Screen files ------------------------------------------------------------------------------

TEST_F(EbyStitchOut, TheCardsBuildAsManyWidgetsAsTheirTablesHaveRows)
{
    struct Count {
        const char* file;
        int widgets;
    };
    // The stitch-out card's file holds the hoop panel (18 rows) and the needle panel (21) too.
    const Count counts[] = {
        {"card07stitchout", 54 + 18 + 21}, {"card05deletedesign", 20}, {"card16outofhoop", 6},
        {"card18threadtension", 32},       {"card20notfitting", 7},    {"card21recalculating", 5},
        {"card22threadcolours", 33},       {"card23skipstitches", 9},  {"card24stitchsettings", 20}};
    const UICTalix0::CScreenLibrary::CWindow* screens = nullptr;
    ASSERT_TRUE(onUi([&] { screens = loaded(); }));
    ASSERT_NE(screens, nullptr);
    for (const Count& c : counts) {
        int widgets = 0;
        const std::string suffix = "/" + std::string(c.file) + ".scr";
        for (const UICTalix0::CScreenLibrary::CNode& node : screens->nodes()) {
            const std::string& name = screens->parts()[static_cast<std::size_t>(node.part)].layout->file();
            widgets +=
                name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
                    ? 1
                    : 0;
        }
        EXPECT_EQ(widgets, c.widgets) << c.file;
    }
}

// ---- The end of a stitch-out ------------------------------------------------------------------

// The design stitched to its end from the running card: the finished page lays its dialog over
// the whole screen and shows the design once, in the hoop (nothing of the running card and no
// copy in the running card's view), and its OK leads back to the stitch-out card, whose start
// button shows its start picture and the stitch picture in turn.
TEST_F(EbyStitchOut, TheFinishedPageShowsTheDesignOnceAndItsOkLeadsBackToTheStartButtonsPictures)
{
    loadDesign(true, 300, 200, 1);
    runAction(app->getActionEditDesign());
    stitchOutInHoopFive();
    ASSERT_TRUE(inState(UICEby::CUICEbyControl::kStitchStopped));
    ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedSender().send(); }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(shownScreen(), 8);
    ASSERT_TRUE(onUi([&] {
        const auto last = static_cast<std::uint32_t>(app->getCombinedDesign()->getStitchCount(nullptr) - 1);
        EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender().send(last, 0, 0, 0);
    }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(1); }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(inState(UICEby::CUICEbyControl::kDesignFinished));
    ASSERT_EQ(shownScreen(), 15);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroidery-finished-after-running"));

    // Its OK (the transparent button over the blinking mark) leads back to the stitch-out card.
    press(30, 150);
    ASSERT_TRUE(inState(UICEby::CUICEbyControl::kStitchStopped));
    ASSERT_EQ(shownScreen(), 7);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroidery-stitchout-again-start"));
    ticks(20);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroidery-stitchout-again-stitch"));
}

// What the drawer's view is when the controller shows a card of the stitch-out: already the card's
// own (stitch-out 5, running 2, finished 0), so that no card is first drawn in the view of the one
// before it (the finished page once showed the running card's colour view beside its hoop).
class StitchOutCardsSeen : public UIF::CUIFModelCB {
public:
    StitchOutCardsSeen(UICEby::CUICEbyControl& control, UICEby::CUICEbyDrawer& drawer)
        : m_control(control), m_drawer(drawer)
    {
    }
    void modelChanged() override
    {
        const auto screen = static_cast<int>(m_control.getValueModel()->getValue());
        if (seen.empty() || seen.back().first != screen) {
            seen.emplace_back(screen, m_drawer.getViewMode());
        }
    }
    std::vector<std::pair<int, std::int32_t>> seen;

private:
    UICEby::CUICEbyControl& m_control;
    UICEby::CUICEbyDrawer& m_drawer;
};

TEST_F(EbyStitchOut, EachStitchOutCardShowsWithTheDrawerAlreadyInItsView)
{
    loadDesign(true, 300, 200, 1);
    runAction(app->getActionEditDesign());
    StitchOutCardsSeen cards(*app->getControl(), *app->getDrawer());
    ASSERT_TRUE(onUi([&] { app->getControl()->getValueModel()->addObserver(&cards); }));
    stitchOutInHoopFive();
    ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedSender().send(); }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(1); }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(inState(UICEby::CUICEbyControl::kDesignFinished));
    press(30, 150);
    ASSERT_TRUE(onUi([&] { app->getControl()->getValueModel()->removeObserver(&cards); }));
    const std::vector<std::pair<int, std::int32_t>> expected{{7, 5}, {8, 2}, {15, 0}, {7, 5}};
    std::vector<std::pair<int, std::int32_t>> stitchOut;
    for (const auto& card : cards.seen) {
        if (card.first == 7 || card.first == 8 || card.first == 15) {
            stitchOut.push_back(card);
        }
    }
    EXPECT_EQ(stitchOut, expected);
}

// ---- Reference pictures -----------------------------------------------------------------------

TEST_F(EbyStitchOut, EachCardIsDrawnAsItsReferencePicture)
{
    // A small two-colour design in the hoop it is loaded into, a chart of twelve threads, and the
    // parameters as the parameter service reports them.
    loadDesign(true, 300, 200, 2);
    ASSERT_TRUE(onUi([&] {
        platest::MemoryReader reader(stitchOutChart());
        app->getThreadBrand()->getThreadList()->loadChart(&reader);
    }));
    announce(uicutiltest::tempParameter(std::uint16_t{337}, std::int32_t{90}));
    announce(uicutiltest::tempParameter(std::uint16_t{135}, false));
    announce(uicutiltest::tempParameter(std::uint16_t{393}, true));
    tension(kTensionDefault);
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_AVAILABLE_NAMES"),
                                        std::vector<std::string>{"STANDARD", "ZZ0", "CUT", "STEP_CUT", "PUNCH"}));
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_NAME"), std::string("ZZ0")));
    announce(uicutiltest::tempParameter(param("KVD_NEEDLE_AVAILABLE_NAMES"),
                                        std::vector<std::string>{"130/705H", "75", "90", "100"}));
    ASSERT_TRUE(settleWithKit());
    const auto expectPicture = [&](const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settleWithKit());
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinEmbroidery-") + name));
    };
    show(7);
    expectPicture("stitchout");
    press(30, 50);
    expectPicture("stitchout-hoop");
    press(370, 108);
    expectPicture("stitchout-hoop-open");
    press(370, 108);
    press(28, 147);
    press(28, 189);
    expectPicture("stitchout-needles");

    struct Case {
        int screen;
        const char* name;
    };
    for (const Case c : {Case{22, "threadbrand"}, Case{23, "skip"}, Case{20, "notfitting"}, Case{16, "outofhoop"},
                         Case{18, "tension"}, Case{5, "deletedesign"}}) {
        show(c.screen);
        expectPicture(c.name);
    }
    ASSERT_TRUE(onUi([&] {
        app->getControl()->getModelRecalculateStitchesProgress()->onProgress(40);
        app->getControl()->setSkipStitchCount(12);
    }));
    show(21);
    expectPicture("recalculating");
    show(23);
    expectPicture("skip-offset");
    tension(kTensionDefault + 1.0F);
    show(18);
    expectPicture("tension-off");
    show(24);
    setModelValue("card24stitchsettings", "0.1.1.2", 1.0F);
    expectPicture("settings-split");
    setModelValue("card24stitchsettings", "0.1.1.2", 0.0F);
    expectPicture("settings-nosplit");
    press(435, 237);
}

} // namespace ebystitchouttest
