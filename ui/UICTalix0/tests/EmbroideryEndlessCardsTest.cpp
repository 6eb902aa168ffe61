// The embroidery window's cards of endless borders (filling the hoop with repeats, moving the
// fabric, the reference point of the next repeat) and its saving and loading cards. Real screen
// files over the package's real controller, combined design, drawer and endless embroidery; the
// controller brought into the states that show the cards by its own events and the module's
// reports, touches on the built screen, and the knob bindings recorded. What a button posts is
// read from the state the controller goes to, which only that event leads to.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICI/IUIAction.h"
#include "machine/UEPI/IDesign.h"
#include "ui/UICTalix0/tests/EbyWindowFixture.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ebyendlesstest {

using Lines = std::vector<std::string>;

using uitest::sortedLines;

using Control = UICEby::CUICEbyControl;

const std::string kPrepare = "card27endlessprepare";
const std::string kMoveFabric = "card25movefabric";
const std::string kReference = "card26refstart";
const std::string kSaving = "card03saving";
const std::string kLoading = "card28loading";

class EbyEndless : public ebywintest::EmbroideryWindowFixture {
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

    // The combined design replaced by one of w x h tenths of a millimetre with the stop layers,
    // and editing it.
    void loadDesign(std::int32_t w, std::int32_t h, int layers)
    {
        ebywintest::EmbroideryWindowFixture::loadDesign(true, w, h, layers);
        if (!HasFatalFailure()) {
            runAction(app->getActionEditDesign());
        }
    }
    // The module reports hoop 5 (100 x 130 mm) attached, or no hoop (type 0).
    void hoop(std::int32_t type)
    {
        ASSERT_TRUE(
            onUi([type] { EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(type, 1, 0, 0, false, false); }));
        ASSERT_TRUE(settleWithKit());
    }
    // From editing to the endless preparation, as the editing card's endless button does.
    void prepare()
    {
        ASSERT_TRUE(inState(Control::kEditDesign));
        runAction(app->getActionEndlessFillHoop());
        ASSERT_TRUE(inState(Control::kEndlessPrepare));
        ASSERT_EQ(shownScreen(), 27);
    }
    // A one-layer design stitched out to its end in hoop 5, then the border's next piece asked
    // for: the fabric-move card.
    void borderAfterStitching()
    {
        loadDesign(300, 200, 1);
        ASSERT_TRUE(inState(Control::kEditDesign));
        runAction(app->getActionStitchOut());
        ASSERT_TRUE(inState(Control::kDetectingHoop));
        hoop(5);
        if (inState(Control::kStitchOutRecalculateStitches)) {
            runAction(app->getActionOK());
        }
        ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedSender().send(); }));
        ASSERT_TRUE(settleWithKit());
        ASSERT_TRUE(onUi([] { EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(1); }));
        ASSERT_TRUE(settleWithKit());
        ASSERT_TRUE(inState(Control::kDesignFinished));
        runAction(app->getActionEndlessFillHoop());
        ASSERT_TRUE(inState(Control::kBorderEbyMoveFabric));
        ASSERT_EQ(shownScreen(), 25);
    }
    UICEby::CUICEbyEndlessEby::CValue* linkPoint(std::int32_t n) { return app->getEndlessEby()->getModelMarker(n); }
    UICEby::CUICEbyEndlessEby::CValue* referencePoint(std::int32_t n)
    {
        return app->getEndlessEby()->getModelLinkPoint(n);
    }
    // The values of the endless embroidery's models, read on the UI thread.
    struct Values {
        int count = -1;
        int countDefault = -1;
        int gap = -1;
        int fit = -1;
        std::vector<int> links;      // link points 1 .. 8
        std::vector<int> references; // reference points 0 .. 8
    };
    Values values()
    {
        Values v;
        EXPECT_TRUE(onUi([&] {
            UICEby::CUICEbyEndlessEby* endless = app->getEndlessEby();
            v.count = endless->getModelRepeatCount()->getIntValue();
            v.countDefault = static_cast<int>(endless->getModelRepeatCount()->getDefaultValue());
            v.gap = endless->getModelGap()->getIntValue();
            v.fit = endless->getModelScaleToFit()->getIntValue();
            for (std::int32_t n = 1; n <= 8; ++n) {
                v.links.push_back(linkPoint(n)->getIntValue());
            }
            for (std::int32_t n = 0; n <= 8; ++n) {
                v.references.push_back(referencePoint(n)->getIntValue());
            }
        }));
        return v;
    }
    void setValue(UICEby::CUICEbyEndlessEby::CValue* (UICEby::CUICEbyEndlessEby::*model)() const, int value)
    {
        ASSERT_TRUE(onUi([&] {
            (app->getEndlessEby()->*model)()->setIntValue(value);
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    // The widget's place in its parent.
    std::pair<int, int> placeOf(const std::string& file, const std::string& key)
    {
        std::pair<int, int> place{-1, -1};
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            ASSERT_NE(found->Parent(), nullptr);
            place = {found->RealRect().left - found->Parent()->RealRect().left,
                     found->RealRect().top - found->Parent()->RealRect().top};
        }));
        return place;
    }
    // The designs of the combination: the pieces, and the endless embroidery's marker designs.
    std::pair<int, int> designCount()
    {
        std::pair<int, int> count{0, 0};
        EXPECT_TRUE(onUi([&] {
            UICEby::CUICEbyCombinedDesign* design = app->getCombinedDesign();
            for (std::int32_t i = 0; i < design->getDesignCount(); ++i) {
                const char* name = design->getDesignAt(i)->getName();
                const bool marker =
                    name != nullptr && std::string(name) == UICEby::CUICEbyEndlessEby::kMarkerDesignName;
                (marker ? count.second : count.first) += 1;
            }
        }));
        return count;
    }

    Lines knobs;
    std::unique_ptr<uitest::KnobMainApp> mainApp;

private:
    ebyedittest::RectangleHoops m_hoops;
};

// ---- Endless preparation -----------------------------------------------------------------------

TEST_F(EbyEndless, ShowingThePreparationResetsGapAndFitProposesTheFittingCountAndKeepsTheLinkPoints)
{
    loadDesign(300, 200, 2);
    prepare();
    const Values first = values();
    EXPECT_GE(first.count, 1);
    EXPECT_EQ(first.countDefault, first.count) << "the fitting count is also the default";
    EXPECT_EQ(first.links, (std::vector<int>{0, 0, 0, 0, 1, 0, 1, 0})) << "points 5 and 7 on at first";

    // Changed on this visit: the count, the gap, the fit and two link points.
    press(456, 20);
    press(456, 59);
    press(456, 59);
    press(391, 97);
    press(369, 136);
    press(455, 213);
    Values changed = values();
    EXPECT_EQ(changed.count, first.count + 1);
    EXPECT_EQ(changed.gap, 2);
    EXPECT_EQ(changed.fit, 1);
    EXPECT_EQ(changed.links, (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 0}));

    // ESC leaves for editing; the next visit starts the step again but for the link points.
    press(445, 251);
    ASSERT_TRUE(inState(Control::kEditDesign));
    prepare();
    const Values again = values();
    EXPECT_EQ(again.count, first.count);
    EXPECT_EQ(again.countDefault, first.count);
    EXPECT_EQ(again.gap, 0);
    EXPECT_EQ(again.fit, 0);
    EXPECT_EQ(again.links, changed.links);
}

TEST_F(EbyEndless, TheCountStaysBetweenOneAndEightyAndAClickOnItsFieldGoesBackToTheFittingCount)
{
    // A low design fits more than once.
    loadDesign(300, 100, 1);
    prepare();
    const int fitting = values().count;
    ASSERT_GT(fitting, 1);
    EXPECT_TRUE(enabled(kPrepare, "2"));
    EXPECT_TRUE(enabled(kPrepare, "3"));
    struct Case {
        int from;
        std::int16_t x; // 326 minus, 456 plus
        int to;
        bool minusEnabled, plusEnabled; // after the touch
    };
    const Case cases[] = {
        {5, 456, 6, true, true},    {5, 326, 4, true, true},
        {2, 326, 1, false, true},   // down to the lower limit: minus disabled
        {1, 326, 1, false, true},   // no wrap to 80
        {79, 456, 80, true, false}, // up to the upper limit: plus disabled
        {80, 456, 80, true, false}, // no wrap to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " touched at " + std::to_string(c.x));
        setValue(&UICEby::CUICEbyEndlessEby::getModelRepeatCount, c.from);
        press(c.x, 20);
        EXPECT_EQ(values().count, c.to);
        EXPECT_EQ(enabled(kPrepare, "2"), c.minusEnabled);
        EXPECT_EQ(enabled(kPrepare, "3"), c.plusEnabled);
        EXPECT_EQ(textOf(kPrepare, "8"), std::to_string(c.to));
    }
    press(391, 20);
    EXPECT_EQ(values().count, fitting) << "the field's click sets the default";
    EXPECT_FALSE(selected(kPrepare, "7")) << "at its default the field is not selected";
}

TEST_F(EbyEndless, TheGapIsShownInMillimetresWithOneDecimalAndItsFieldSetsItToZero)
{
    loadDesign(300, 200, 1);
    prepare();
    struct Case {
        int gap;
        const char* shown;
    };
    for (const Case c :
         {Case{-25, "-2.5"}, Case{-3000, "-300.0"}, Case{0, "0.0"}, Case{7, "0.7"}, Case{3000, "300.0"}}) {
        SCOPED_TRACE(c.gap);
        setValue(&UICEby::CUICEbyEndlessEby::getModelGap, c.gap);
        EXPECT_EQ(textOf(kPrepare, "12"), c.shown);
    }
    // The limits stop the buttons: plus at 3000, minus at -3000.
    press(456, 59);
    EXPECT_EQ(values().gap, 3000);
    EXPECT_FALSE(enabled(kPrepare, "5"));
    setValue(&UICEby::CUICEbyEndlessEby::getModelGap, -3000);
    press(326, 59);
    EXPECT_EQ(values().gap, -3000);
    EXPECT_FALSE(enabled(kPrepare, "4"));
    press(391, 59);
    EXPECT_EQ(values().gap, 0);
    EXPECT_EQ(textOf(kPrepare, "12"), "0.0");
}

TEST_F(EbyEndless, EachLinkPointButtonTogglesItsOwnPointAndTheFitSwitchToggles)
{
    loadDesign(300, 200, 1);
    prepare();
    struct Case {
        int point;
        std::int16_t x, y;
        const char* key;
    };
    // Clockwise from the top left.
    const Case cases[] = {{1, 369, 136, "25"}, {2, 412, 136, "26"}, {3, 455, 136, "27"}, {4, 455, 175, "28"},
                          {5, 455, 213, "29"}, {6, 412, 213, "30"}, {7, 369, 213, "31"}, {8, 369, 175, "32"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const std::vector<int> before = values().links;
        press(c.x, c.y);
        std::vector<int> expected = before;
        expected[static_cast<std::size_t>(c.point - 1)] = 1 - before[static_cast<std::size_t>(c.point - 1)];
        EXPECT_EQ(values().links, expected);
        EXPECT_EQ(selected(kPrepare, c.key), expected[static_cast<std::size_t>(c.point - 1)] == 1);
        press(c.x, c.y);
        EXPECT_EQ(values().links, before) << "a second click toggles back";
    }
    press(391, 97);
    EXPECT_EQ(values().fit, 1);
    EXPECT_TRUE(selected(kPrepare, "20"));
    press(391, 97);
    EXPECT_EQ(values().fit, 0) << "wraps from 1 to 0";
}

TEST_F(EbyEndless, ThePreparationBindsBothKnobsWhileShownAndTakesThemOffOnLeaving)
{
    loadDesign(300, 200, 1);
    knobs.clear();
    prepare();
    // The editing card's overview, hidden, gives back the two pushes of each knob it made; the
    // preparation then binds both.
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 1", "pop 2", "pop 2", "push 1 value 0 1", "push 2 value 0 1"}));
    knobs.clear();
    press(445, 251);
    // Leaving takes the preparation's bindings off, and the overview shown again pushes its own.
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2", "push 1 action 100", "push 1 action 100",
                                         "push 2 action 100", "push 2 action 100"}));
}

TEST_F(EbyEndless, OkBuildsTheRepeatsAndPostsOkAndEscPostsTheEscape)
{
    loadDesign(300, 200, 2);
    prepare();
    press(445, 251);
    EXPECT_TRUE(inState(Control::kEditDesign)) << "ESC: the escape event";
    EXPECT_EQ(designCount(), (std::pair<int, int>{1, 0})) << "ESC builds nothing";

    prepare();
    setValue(&UICEby::CUICEbyEndlessEby::getModelRepeatCount, 3);
    press(380, 251);
    // The OK event leads through the recalculation of the repeats (none is needed here, so it goes
    // on to editing at once); leaving it adds the markers of the link points that are on. The
    // escape leads straight back and adds none.
    EXPECT_TRUE(inState(Control::kEditDesign));
    EXPECT_EQ(designCount(), (std::pair<int, int>{3, 2}))
        << "the apply action first: the design and two repeats; then the OK event: the markers of points 5 and 7";
}

// ---- Fabric move and border reference ----------------------------------------------------------

TEST_F(EbyEndless, TheFabricMoveArrowStepsEveryTwentyTicksAndRestartsLowAtEachShowing)
{
    borderAfterStitching();
    EXPECT_EQ(shownCardOf(kMoveFabric, "5"), 0);
    EXPECT_EQ(placeOf(kMoveFabric, "7"), (std::pair<int, int>{0, 44}));
    ticks(19);
    EXPECT_EQ(shownCardOf(kMoveFabric, "5"), 0);
    ticks(1);
    EXPECT_EQ(shownCardOf(kMoveFabric, "5"), 1);
    // NEXT (the OK event) leads to the reference card, PREVIOUS (the escape event) back here.
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    EXPECT_EQ(shownScreen(), 26);
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyMoveFabric));
    EXPECT_EQ(shownScreen(), 25);
    EXPECT_EQ(shownCardOf(kMoveFabric, "5"), 0) << "shown again: the arrow low";
    EXPECT_EQ(placeOf(kMoveFabric, "7"), (std::pair<int, int>{0, 44}));
}

TEST_F(EbyEndless, TheFabricMovesEscPostsTheFillHoopEventNotTheEscape)
{
    borderAfterStitching();
    press(456, 251);
    // The escape would stay in the border; the fill-hoop event ends it.
    EXPECT_FALSE(inState(Control::kBorderEbyMoveFabric));
    EXPECT_FALSE(inState(Control::kBorderEbyRefStart));
    EXPECT_TRUE(inState(Control::kStitchStopped));
}

TEST_F(EbyEndless, TheReferenceCardsOkPostsTheFillHoopEvent)
{
    borderAfterStitching();
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    press(456, 251);
    EXPECT_FALSE(inState(Control::kBorderEbyRefStart));
    EXPECT_FALSE(inState(Control::kBorderEbyMoveFabric)) << "not the escape";
    EXPECT_TRUE(inState(Control::kStitchStopped));
}

TEST_F(EbyEndless, EachReferenceButtonSelectsItsPointAndAutoSelectsPointZero)
{
    borderAfterStitching();
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    struct Case {
        int point;
        std::int16_t x, y;
        const char* key;
    };
    // Numbered from the bottom left; "Auto" in the middle.
    const Case cases[] = {{7, 303, 174, "23"}, {6, 346, 174, "24"}, {5, 389, 174, "25"},
                          {4, 303, 213, "26"}, {8, 389, 213, "27"}, {1, 303, 251, "28"},
                          {2, 346, 251, "29"}, {3, 389, 251, "30"}, {0, 346, 213, "31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        press(c.x, c.y);
        std::vector<int> expected(9, 0);
        expected[static_cast<std::size_t>(c.point)] = 1;
        EXPECT_EQ(values().references, expected);
        EXPECT_TRUE(selected(kReference, c.key));
    }
}

// The enlarged view is a panel, and panels run no pen-down callbacks (only clickables and bar graphs
// do): a touch on it leaves the end point, while the drawer's action it carries, run with a point of
// that view, places the end point through the view's own drawing.
TEST_F(EbyEndless, TheEnlargedViewsEndPointActionPlacesThePointThroughThatView)
{
    borderAfterStitching();
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    const auto endPoint = [&] {
        std::pair<std::int32_t, std::int32_t> point{0, 0};
        EXPECT_TRUE(onUi([&] { app->getCombinedDesign()->getBorderRefEndPoint(point.first, point.second); }));
        return point;
    };
    const auto before = endPoint();
    press(346, 78);
    EXPECT_EQ(endPoint(), before) << "a touch on the panel runs nothing";
    const auto runAt = [&](std::int16_t x, std::int16_t y) {
        ASSERT_TRUE(onUi([&] {
            app->getDrawer()->getActionSelectBorderRefEndPoint()->run(widget(kReference, "20"), x, y);
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    };
    runAt(300, 40);
    const auto first = endPoint();
    runAt(400, 120);
    const auto second = endPoint();
    EXPECT_GT(second.first, first.first) << "further right on the screen, further right in the design";
    EXPECT_LT(second.second, first.second) << "lower on the screen, lower in the design (y upward)";
}

TEST_F(EbyEndless, AttachingAHoopOnTheReferenceCardReplacesThePositionControlsAndTheirKnobs)
{
    borderAfterStitching();
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    EXPECT_EQ(shownCardOf(kReference, "32"), 1) << "hoop 5 attached: its picture";
    knobs.clear();
    hoop(0);
    EXPECT_EQ(shownCardOf(kReference, "32"), 0) << "no hoop: the position controls";
    EXPECT_EQ(sortedLines(knobs), (Lines{"push 1 action 100", "push 2 action 100"}));
    knobs.clear();
    hoop(5);
    EXPECT_EQ(shownCardOf(kReference, "32"), 1);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 2"}));
    float selectedHoop = -1.0F;
    ASSERT_TRUE(onUi([&] { selectedHoop = app->getModelHoop()->getValue(); }));
    EXPECT_EQ(shownCardOf(kReference, "40"), static_cast<int>(selectedHoop)) << "the hoop deck shows the hoop in use";
}

// ---- Saving and loading ------------------------------------------------------------------------

TEST_F(EbyEndless, TheSavingCardsStorePictureBlinksEveryThirteenTicksAndStartsVisibleAtEachShowing)
{
    loadDesign(300, 200, 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        setScreen(3);
        ASSERT_TRUE(settleWithKit());
        ASSERT_EQ(shownScreen(), 3);
        EXPECT_EQ(shownCardOf(kSaving, "4"), 0) << "the store picture first";
        ticks(12);
        EXPECT_EQ(shownCardOf(kSaving, "4"), 0);
        ticks(1);
        EXPECT_NE(shownCardOf(kSaving, "4"), 0) << "the picture off";
        ticks(13);
        EXPECT_EQ(shownCardOf(kSaving, "4"), 0) << "and on again";
        ticks(13);
        EXPECT_NE(shownCardOf(kSaving, "4"), 0) << "left while the picture is off";
        setScreen(6);
        ASSERT_TRUE(settleWithKit());
    }
}

TEST_F(EbyEndless, TheLoadingCardTakesNoInput)
{
    loadDesign(300, 200, 1);
    setScreen(28);
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(shownScreen(), 28);
    const bool before = inState(Control::kEditDesign);
    for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{240, 136}, {10, 10}, {470, 262}, {450, 236}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        press(x, y);
        EXPECT_EQ(shownScreen(), 28);
        EXPECT_EQ(inState(Control::kEditDesign), before);
    }
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* card = widget(kLoading, "1");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->FirstChild(), nullptr) << "no widget on the card";
    }));
}

// ---- Screen files and reference pictures -------------------------------------------------------

TEST_F(EbyEndless, TheCardsBuildAsManyWidgetsAsTheirTablesHaveRows)
{
    struct Count {
        const char* file;
        int widgets;
    };
    const Count counts[] = {{"card27endlessprepare", 32},
                            {"card25movefabric", 16},
                            {"card26refstart", 29},
                            {"card03saving", 6},
                            {"card28loading", 1}};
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

TEST_F(EbyEndless, EachCardIsDrawnAsItsReferencePicture)
{
    const auto expectPicture = [&](const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settleWithKit());
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinEmbroidery-") + name));
    };
    // A small two-colour design filling the hoop, then the saving and loading cards over it.
    loadDesign(300, 200, 2);
    prepare();
    expectPicture("endless");
    press(445, 251);
    ASSERT_TRUE(inState(Control::kEditDesign));
    setScreen(3);
    expectPicture("saving");
    setScreen(28);
    expectPicture("loading");
    setScreen(6);
    // The border's next piece after the design was stitched in hoop 5.
    borderAfterStitching();
    expectPicture("movefabric");
    press(456, 136);
    ASSERT_TRUE(inState(Control::kBorderEbyRefStart));
    expectPicture("refstart");
    hoop(0);
    expectPicture("refstart-nohoop");
}

} // namespace ebyendlesstest
