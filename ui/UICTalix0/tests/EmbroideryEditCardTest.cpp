// The embroidery window's design-editing card: the overview with the design stack, the hoop, the
// presser-foot callout and the knobs; the edit view with its zoom, panning, information bar and tool
// panels; the hoop card, the rotated view and the needle and stitch-plate card. Real screen files
// over the package's real controller, combined design and drawer; touches on the built screen, the
// designs' transformation values read back, and the knob bindings, the module's messages and the
// parameter change requests recorded.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICTalix0/tests/EbyWindowFixture.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ebyeditcardtest {

using Lines = std::vector<std::string>;

using uitest::sortedLines;

// The module's move requests ("position <id>") in their order.
class EditModule : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver {
public:
    // Holds the lock that take() also holds, so the list stays whole even if a message is
    // delivered while a test body is reading it.
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back("position " + std::to_string(message->getPositionId()));
    }
    // Hands the list over and leaves an empty one behind, so a second call returns only what was
    // heard since the first.
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_heard, {});
    }

private:
    std::mutex m_mutex;
    Lines m_heard;
};

// The screen files, given to the lookups together with a widget's key inside that file. The frame
// holds the two decks that the tests steer by: "0.1" with editing, hoop, rotated view and needles
// as pages 0 to 3, and inside page 0 the deck "0.1.1" with the overview as 0 and the edit view as
// 1.
const std::string kFrame = "card06editdesign";
const std::string kView = "card06editview";
const std::string kHoop = "card06hoop";
const std::string kRotated = "card06rotated";
const std::string kNeedles = "card06needles";

// Screen points of the card's buttons.
struct Point {
    std::int16_t x, y;
};
// Index 0 is the whole combination, so design n is at index n + 1. The entries lie 61 apart:
// design 1 is kStackItem[2], at y = 225 - 2 * 61 = 103.
constexpr Point kStackItem[] = {{357, 225}, {357, 164}, {357, 103}, {357, 42}}; // from the bottom
// In the zoomed edit view the panning switch lies at this same point, so what a press does there
// depends on whether the view is panning.
constexpr Point kFootButton{28, 136};
constexpr Point kFootCancel{246, 136};
constexpr Point kEditTab{452, 103};
constexpr Point kOverviewHoop{37, 53};
constexpr Point kZoomIn{28, 189};
constexpr Point kZoomOut{28, 242};
constexpr Point kMirrorX{451, 30};
constexpr Point kMirrorY{451, 83};
constexpr Point kMoveTool{398, 30};
constexpr Point kScaleTool{398, 83};
constexpr Point kRotateTool{398, 136};
constexpr Point kDelete{451, 136};
// Closes an open tool panel. The tool buttons can be reached again only after that, so each test
// presses it before it opens the next tool.
constexpr Point kTab{341, 143};
// This point and the next have a meaning only while their tool is open: centring with the move
// tool, the quarter turn with the rotate tool.
constexpr Point kCenter{424, 237};
constexpr Point kPlus90{423, 151};

class EbyEditCard : public ebywintest::EmbroideryWindowFixture {
protected:
    // The order matters: the hoops' persistence manager and the recording main application must be
    // in place before build() creates the window, because its cards push their knob bindings as
    // soon as they are shown.
    void SetUp() override
    {
        ebywintest::EmbroideryWindowFixture::SetUp();
        // A fatal assertion in the base class leaves only the base class's SetUp, so the failure
        // has to be asked for here before going on.
        if (HasFatalFailure()) {
            return;
        }
        THM::CThreadMGR::instance()->registerThreadOwner(&m_hoops);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&m_hoops);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([&] {
            mainApp = std::make_unique<uitest::KnobMainApp>(knobs);
            // The factory keeps this object until TearDown calls deleteFactory(). The member is a
            // plain pointer for reading the boxes' record and must not be used after that.
            boxes = new ebyedittest::ScriptedBoxes;
            UICUtil::IUIWinMsgBox::setFactory(boxes);
        }));
        // The presser foot in use: the foot button shows only with the parameter known.
        announce(uicutiltest::tempParameter(param("KVD_PRESSER_FOOT_NAME"), std::string("1C")));
        build();
    }
    // Takes SetUp apart in reverse. It uses EXPECT rather than ASSERT, so that a failed step does
    // not skip the ones after it and leave singletons pointing at a dead fixture.
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] {
            // The window is closed, and the kit run once, before the main application goes,
            // because cards that are hidden take their bindings off its knobs. The pointer is
            // still null if SetUp stopped before the build.
            if (window != nullptr) {
                window->close();
            }
            kit->run();
            mainApp.reset();
            UICUtil::IUIWinMsgBox::deleteFactory();
        }));
        // The instance is withdrawn first and the default thread drained next, so that work
        // already queued there is done before m_hoops is unregistered and later destroyed.
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&m_hoops);
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_hoops);
        ebywintest::EmbroideryWindowFixture::TearDown();
    }

    // Two designs: 30 x 20 mm of two colours, then 12 x 8 mm of one (selected).
    void loadTwoDesigns()
    {
        // Sizes are in tenths of a millimetre. With true the design starts a new combination, with
        // false it joins the one there, which leaves two designs with index 1 selected.
        loadDesign(true, 300, 200, 2);
        loadDesign(false, 120, 80, 1);
    }
    // Waits for the effects of the touch, so the caller can read models and decks straight
    // afterwards. A failed wait ends only this helper; the calling test goes on.
    void press(Point at)
    {
        touch(at.x, at.y);
        ASSERT_TRUE(settleWithKit());
    }
    // The design-editing card on its page 0..3 (the pages nothing in the window selects included).
    void showPage(int page)
    {
        show(6);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* pages = deck(kFrame, "0.1");
            // Leaves only the lambda when it fails, which is enough to keep the next line from
            // using a null deck.
            ASSERT_NE(pages, nullptr);
            // A deck follows its value model, so writing the page number there turns the page
            // without any button.
            pages->getValueModel()->setValue(static_cast<float>(page));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    // Starts from the overview, where the tab lies. A test that returns to card 6 with the edit
    // view still in front has to set the deck "0.1.1" back to 0 first.
    void showEditView()
    {
        show(6);
        press(kEditTab);
        ASSERT_EQ(shownCardOf(kFrame, "0.1.1"), 1);
    }
    // Changes the selected design behind the card's back, with no button or knob involved. The
    // kinds used in the tests are 0 across, 2 up and down, 5 rotation, 8 scale, and 14 and 15 for
    // the two mirrors.
    void setDesignValue(std::int32_t kind, float value)
    {
        ASSERT_TRUE(onUi([&] {
            auto* model = app->getCombinedDesign()->createModelDesignTransformation(kind, true);
            // The reference is held only around the write; release() gives it back, so the model
            // must not be touched after that line.
            model->addRef();
            model->setValue(value);
            model->release();
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    // This and the next readers use EXPECT because ASSERT needs a function that returns void.
    // Their start values (-1, -2, -100) are no valid results, so a call that never ran cannot pass
    // for an answer.
    int designCount()
    {
        int count = -1;
        EXPECT_TRUE(onUi([&] { count = app->getCombinedDesign()->getDesignCount(); }));
        return count;
    }
    int selectedDesign()
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] { index = app->getCombinedDesign()->getSelectedDesignIndex(); }));
        return index;
    }
    // Which tool has the knobs: -1 for none, 0 move, 1 scale, 2 rotate.
    float knobAction()
    {
        float value = -100.0F;
        EXPECT_TRUE(onUi([&] { value = app->getModelIncrementKnobActions()->getValue(); }));
        return value;
    }
    // Returns whether any binding was on the knob to take the turn, not whether a design changed.
    // With an empty hoop the overview's binding still takes it and nothing moves.
    bool turn(std::uint16_t knob, float amount)
    {
        bool bound = false;
        EXPECT_TRUE(onUi([&] {
            bound = mainApp->knobs.turn(knob, amount);
            kit->run();
        }));
        EXPECT_TRUE(settleWithKit());
        return bound;
    }
    // The module reports the hoop of that type attached (1: none).
    void attachHoop(std::int32_t type)
    {
        // Only the hoop type varies between the tests; the other fields of the status stay the
        // same, so a change on the card comes from the type alone.
        ASSERT_TRUE(onUi([&] { EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(type, 1, 0, 0, true, true); }));
        ASSERT_TRUE(settleWithKit());
    }
    // Ids are looked up by name at run time. Expected texts are therefore built from param() as
    // well, never from a written number.
    std::uint16_t param(const char* name) { return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name)); }

    // What the main application records: "push <knob> action <step>" and "pop <knob>". Declared
    // before mainApp, so it is destroyed after the object that writes into it.
    Lines knobs;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    // The message boxes: each confirmed unless a result is scripted (UI thread).
    ebyedittest::ScriptedBoxes* boxes = nullptr;

private:
    // SetUp registers this object by its address, so it has to live until TearDown has
    // unregistered it.
    ebyedittest::RectangleHoops m_hoops;
};

// ---- Overview ----------------------------------------------------------------------------------

TEST_F(EbyEditCard, TheDesignStackSelectsAnotherDesignAndOpensTheEditViewOnTheSelectedOne)
{
    // Design 1 is selected after loading, so the first press on design 0 is a change of selection
    // and only the second one meets the selected design.
    loadTwoDesigns();
    show(6);
    ASSERT_EQ(selectedDesign(), 1);
    // Bottom up: the whole combination, design 0, design 1.
    press(kStackItem[1]);
    EXPECT_EQ(selectedDesign(), 0);
    EXPECT_EQ(shownCardOf(kFrame, "0.1.1"), 0) << "another design is only selected";
    EXPECT_TRUE(selected(kFrame, "0.1.1.1.5.2"));
    press(kStackItem[1]);
    EXPECT_EQ(selectedDesign(), 0);
    EXPECT_EQ(shownCardOf(kFrame, "0.1.1"), 1) << "the selected one again: the edit view";

    // The registration is made again each time the edit deck is shown: after a round through
    // another card the selected design still opens the edit view.
    show(7);
    show(6);
    // The edit view was in front when the card was left. The deck is set to the overview by its
    // model, because the stack can be pressed only there.
    ASSERT_TRUE(onUi([&] {
        deck(kFrame, "0.1.1")->getValueModel()->setValue(0.0F);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    press(kStackItem[2]);
    EXPECT_EQ(selectedDesign(), 1);
    EXPECT_EQ(shownCardOf(kFrame, "0.1.1"), 0);
    press(kStackItem[2]);
    EXPECT_EQ(shownCardOf(kFrame, "0.1.1"), 1);
}

TEST_F(EbyEditCard, ShowingTheOverviewSwitchesTheStopLayerModeOffAndBothKnobsMoveTheSelectedDesign)
{
    loadTwoDesigns();
    // Switched on beforehand, so that the 0 read after show(6) proves the switching off and is not
    // just the start value.
    ASSERT_TRUE(onUi([&] { app->getCombinedDesign()->getModelStopLayerMode()->setValue(1.0F); }));
    knobs.clear();
    show(6);
    EXPECT_EQ(modelValue(kFrame, "0.1.1.1.8"), 0.0F) << "the stop-layer mode is off";
    // The overview and its small panel push both knobs: two equal entries on each.
    EXPECT_EQ(sortedLines(knobs),
              (Lines{"push 1 action 100", "push 1 action 100", "push 2 action 100", "push 2 action 100"}));
    EXPECT_EQ(mainApp->knobs.depth(1), 2U);
    EXPECT_EQ(mainApp->knobs.depth(2), 2U);

    // Knob 1 moves the selected design across, knob 2 up and down, by 100 a step.
    const float x = designValue(0);
    const float y = designValue(2);
    EXPECT_TRUE(turn(1, 2.0F));
    EXPECT_EQ(designValue(0), x + 200.0F);
    EXPECT_EQ(designValue(2), y);
    EXPECT_TRUE(turn(2, -1.0F));
    EXPECT_EQ(designValue(2), y - 100.0F);

    // Hidden, the overview takes its four bindings off again; shown again with the mode already
    // off, it stays off.
    knobs.clear();
    // Each push needs its pop: a binding left behind would let the knob go on moving the design
    // from another card, which the depth of 0 and the refused turn rule out.
    show(7);
    EXPECT_EQ(sortedLines(knobs), (Lines{"pop 1", "pop 1", "pop 2", "pop 2"}));
    EXPECT_EQ(mainApp->knobs.depth(1), 0U);
    EXPECT_FALSE(turn(1, 1.0F)) << "nothing left on the knob";
    show(6);
    EXPECT_EQ(modelValue(kFrame, "0.1.1.1.8"), 0.0F);
}

TEST_F(EbyEditCard, TheFootCalloutChoosesAFootOrCancelsOnTheOverviewAndTheEditView)
{
    loadDesign(true, 300, 200, 1);
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    // The recorder is made on the UI thread and reset there at the end, while the fixture is still
    // whole.
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{param("KVD_PRESSER_FOOT_NAME")});
    }));
    struct Case {
        const char* view;
        const std::string& file;
        const char* callout;
    };
    // Case keeps the file by reference. That holds because kFrame and kView live for the whole
    // program; a temporary string here would be gone by the first pass.
    for (const Case& c : {Case{"overview", kFrame, "0.1.1.1.1.3"}, Case{"edit view", kView, "0.8"}}) {
        SCOPED_TRACE(c.view);
        if (c.file == kFrame) {
            show(6);
        } else {
            // The edit view shows the presser foot while zoomed in and not panning (a zoomed
            // view pans at first: the switch's press ends that).
            showEditView();
            press(kZoomIn);
            press(kFootButton);
        }
        // Counted anew in each pass, since the recorder keeps the requests of the pass before: 0
        // for the overview, 1 for the edit view.
        const std::size_t before = requests->requests().size();
        press(kFootButton);
        ASSERT_EQ(shownCardOf(c.file, c.callout), 1);
        press(kFootCancel);
        // Any answer but 1 counts as closed, as the closed deck has no card of its own to name.
        EXPECT_NE(shownCardOf(c.file, c.callout), 1) << "cancel closes";
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(requests->requests().size(), before) << "and changes nothing";

        // The third foot of the list.
        press(kFootButton);
        // The feet lie 54 apart from x = 31, so the third is at 31 + 2 * 54 = 139.
        press(Point{31 + 2 * 54, 136});
        EXPECT_NE(shownCardOf(c.file, c.callout), 1) << "a chosen foot closes";
        ASSERT_TRUE(settleWithKit());
        // Round brackets make this a list of before + 1 equal entries. The recorder writes a text
        // value as "?", so the check tells that the foot was asked for once more, but not which
        // foot.
        EXPECT_EQ(requests->requests(), Lines(before + 1, std::to_string(param("KVD_PRESSER_FOOT_NAME")) + "=?"));
    }
    // The edit view's callout covers (1, 103) to (279, 171), over the drawing's left part.
    press(kFootButton);
    ASSERT_TRUE(onUi([&] {
        const GkRectangle& area = deck(kView, "0.8")->RealRect();
        // The rectangle includes its last column and row, so right and bottom read one less than
        // the end points: 279 - 1 = 278 and 171 - 1 = 170.
        EXPECT_EQ(area.left, 1);
        EXPECT_EQ(area.top, 103);
        EXPECT_EQ(area.right, 278);
        EXPECT_EQ(area.bottom, 170);
    }));
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(EbyEditCard, TheHoopThumbnailShowsTheChosenHoopAndLeadsToTheHoopCard)
{
    // The hoop model's value is itself the card number of the thumbnail's deck, so values 0 to 4
    // are walked through one by one.
    loadDesign(true, 300, 200, 1);
    show(6);
    for (int hoop = 0; hoop < 5; ++hoop) {
        SCOPED_TRACE(hoop);
        ASSERT_TRUE(onUi([&] {
            app->getModelHoop()->setValue(static_cast<float>(hoop));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(kFrame, "0.1.1.1.1.1.1"), hoop);
    }
    press(kOverviewHoop);
    EXPECT_EQ(shownCardOf(kFrame, "0.1"), 1);
}

// ---- Edit view -----------------------------------------------------------------------------

TEST_F(EbyEditCard, ZoomStopsAtItsEndsAndZoomedInTheThumbnailAndNoInformationBarShow)
{
    // The table gives the state after each press. The last row of each direction repeats the one
    // before it, which shows that a press at the end of the range neither runs past it nor wraps
    // round.
    loadDesign(true, 300, 200, 1);
    showEditView();
    ASSERT_EQ(modelValue(kView, "0.4"), 0.0F);
    EXPECT_FALSE(enabled(kView, "0.3")) << "zoom-out at 0";
    // Up through the six levels and one more, then down and one more.
    struct Step {
        Point button;
        float zoom;
        int thumbnailCard, barCard;
        bool inEnabled, outEnabled;
    };
    const Step steps[] = {
        {kZoomIn, 1, 1, 1, true, true},   {kZoomIn, 2, 1, 1, true, true},  {kZoomIn, 3, 1, 1, true, true},
        {kZoomIn, 4, 1, 1, true, true},   {kZoomIn, 5, 1, 1, false, true}, {kZoomIn, 5, 1, 1, false, true},
        {kZoomOut, 4, 1, 1, true, true},  {kZoomOut, 1, 1, 1, true, true}, {kZoomOut, 0, 0, 0, true, false},
        {kZoomOut, 0, 0, 0, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.zoom);
        // Picks out the one zoom-out row that skips levels. The button is told by its y, 242
        // against 189, because zoom 1 is also reached on the way up. Two presses here and the
        // common one below make 4, 3, 2, 1.
        if (s.zoom == 1 && s.button.y == kZoomOut.y) {
            // From 4 to 1 in three presses.
            press(s.button);
            press(s.button);
        }
        press(s.button);
        EXPECT_EQ(modelValue(kView, "0.4"), s.zoom);
        EXPECT_EQ(shownCardOf(kView, "0.5"), s.thumbnailCard) << "hoop button (0) or thumbnail (1)";
        // Zoomed in, the deck's empty card leaves the deck with nothing to show.
        EXPECT_EQ(shownCardOf(kView, "0.6") == 0, s.barCard == 0) << "the information bar";
        EXPECT_EQ(enabled(kView, "0.4"), s.inEnabled);
        EXPECT_EQ(enabled(kView, "0.3"), s.outEnabled);
    }
    // Zoomed in, the thumbnail leads to the hoop card.
    press(kZoomIn);
    press(Point{35, 51});
    EXPECT_EQ(shownCardOf(kFrame, "0.1"), 1);
}

TEST_F(EbyEditCard, ThePanningSwitchStandsInForThePresserFootWhilePanningAndSwitchesItOff)
{
    loadDesign(true, 300, 200, 1);
    showEditView();
    // At zoom 0 neither: the panning model is hidden, and its deck with it.
    EXPECT_FALSE(drawn(kView, "0.7.1.1"));
    EXPECT_FALSE(drawn(kView, "0.7.2.1"));
    // Zoomed in, the view pans at first: the switch, whose press switches panning off and brings
    // the presser foot back.
    press(kZoomIn);
    EXPECT_EQ(modelValue(kView, "0.7.2.1"), 1.0F);
    EXPECT_EQ(shownCardOf(kView, "0.7"), 1) << "panning: the switch";
    // The same point as the presser foot's button, but the switch lies there while panning. The
    // press must be used up by the switch, hence the check below that no callout opened.
    press(kFootButton);
    EXPECT_EQ(modelValue(kView, "0.7.2.1"), 0.0F);
    EXPECT_EQ(shownCardOf(kView, "0.7"), 0) << "off: the presser foot";
    EXPECT_EQ(shownCardOf(kView, "0.8") == 1, false) << "the press did not open the callout";
    setModelValue(kView, "0.7.2.1", 1.0F);
    EXPECT_EQ(shownCardOf(kView, "0.7"), 1) << "on again: the switch";
}

TEST_F(EbyEditCard, CancelOnTheRotatedViewShowsTheHoopCard)
{
    loadDesign(true, 300, 200, 1);
    // The page is turned by its model. Cancel is then expected to lead to the hoop card, page 1,
    // and not back to editing on page 0.
    showPage(2);
    ASSERT_EQ(shownCardOf(kFrame, "0.1"), 2);
    press(Point{28, 244});
    EXPECT_EQ(shownCardOf(kFrame, "0.1"), 1);
}

// ---- Tool panels ---------------------------------------------------------------------------

TEST_F(EbyEditCard, TheToolPanelsTellTheOpenToolAndRebindTheKnobs)
{
    // Each tool takes both knobs from the transformation panel, but scale and rotate push only
    // knob 1. Knob 2 thus loses its binding for as long as one of them is open.
    loadDesign(true, 300, 200, 1);
    showEditView();
    EXPECT_EQ(knobAction(), -1.0F);
    struct Case {
        const char* tool;
        Point button;
        float action;
        Lines bound; // the tool's own pushes after the transformation panel's pops
        float knobOneKind, knobOneStep;
    };
    const Case cases[] = {
        {"move", kMoveTool, 0.0F, {"pop 1", "pop 2", "push 1 action 100", "push 2 action 100"}, 0, 100.0F},
        {"scale", kScaleTool, 1.0F, {"pop 1", "pop 2", "push 1 action 20"}, 8, 0.0F},
        {"rotate", kRotateTool, 2.0F, {"pop 1", "pop 2", "push 1 action 60"}, 5, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        knobs.clear();
        press(c.button);
        // Both sides are sorted, so the test does not depend on which knob is served first.
        EXPECT_EQ(sortedLines(knobs), sortedLines(c.bound));
        EXPECT_EQ(knobAction(), c.action);
        const float before = designValue(static_cast<std::int32_t>(c.knobOneKind));
        EXPECT_TRUE(turn(1, 1.0F));
        EXPECT_NE(designValue(static_cast<std::int32_t>(c.knobOneKind)), before) << "knob 1 changes the design";
        // A step of 0 in the table means that only a change is asked for. The move tool alone is
        // checked exactly, one step being 100.
        if (c.knobOneStep != 0.0F) {
            EXPECT_EQ(designValue(static_cast<std::int32_t>(c.knobOneKind)), before + c.knobOneStep);
        }
        press(kTab);
        EXPECT_EQ(knobAction(), -1.0F) << "hidden: no tool";
        EXPECT_EQ(shownCardOf(kView, "0.2"), 0);
    }
}

TEST_F(EbyEditCard, CenterMovesTheDesignToTheHoopsCentreOnceAndPlus90TurnsToTheNextQuarter)
{
    loadDesign(true, 300, 200, 1);
    showEditView();
    press(kMoveTool);
    // A freshly loaded design stands at the hoop's centre, so its first position serves as the
    // expected result and no hoop size has to be written down.
    const float centreX = designValue(0);
    const float centreY = designValue(2);
    setDesignValue(0, centreX + 700.0F);
    setDesignValue(2, centreY - 300.0F);
    press(kCenter);
    EXPECT_EQ(designValue(0), centreX);
    EXPECT_EQ(designValue(2), centreY);
    press(kCenter);
    EXPECT_EQ(designValue(0), centreX) << "again: nothing more";
    EXPECT_EQ(designValue(2), centreY);
    press(kTab);

    press(kRotateTool);
    struct Case {
        float from, to;
    };
    // The turn goes to the next multiple of 90 above the angle and is not a plain addition: 45
    // gives 90 rather than 135, 90 itself gives 180, and 350 gives 360, which is written as 0.
    for (const Case c : {Case{0, 90}, Case{45, 90}, Case{90, 180}, Case{350, 0}}) {
        SCOPED_TRACE(c.from);
        setDesignValue(5, c.from);
        press(kPlus90);
        EXPECT_EQ(designValue(5), c.to);
    }
}

TEST_F(EbyEditCard, ResetButtonsAreDisabledAtTheDefaultAndTakeAChangeBack)
{
    loadDesign(true, 300, 200, 1);
    showEditView();
    struct Case {
        const char* what;
        Point tool;
        const char* reset;
        Point at;
        std::int32_t kind;
        float changed;
    };
    // The reset buttons of different panels lie close together, at y = 73, 81 and 98, so each
    // press counts only with the right tool open.
    const Case cases[] = {
        {"across", kMoveTool, "0.2.2.1", {423, 73}, 0, 500.0F},
        {"up and down", kMoveTool, "0.2.2.2", {423, 176}, 2, -400.0F},
        {"scale", kScaleTool, "0.2.3.1", {423, 98}, 8, 150.0F},
        {"rotation", kRotateTool, "0.2.4.1", {423, 81}, 5, 30.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.tool);
        // The default is read from the untouched design, because it differs by kind and the table
        // should not have to know it.
        const float byDefault = designValue(c.kind);
        EXPECT_FALSE(enabled(kView, c.reset)) << "at the default";
        setDesignValue(c.kind, c.changed);
        EXPECT_TRUE(enabled(kView, c.reset));
        EXPECT_TRUE(selected(kView, c.reset));
        press(c.at);
        EXPECT_EQ(designValue(c.kind), byDefault);
        EXPECT_FALSE(enabled(kView, c.reset));
        press(kTab);
    }
}

TEST_F(EbyEditCard, EachMirrorButtonPressedTwiceGivesTheFirstOrientationBack)
{
    loadDesign(true, 300, 200, 1);
    showEditView();
    struct Case {
        Point button;
        std::int32_t kind;
        const char* key;
    };
    // Kinds 14 and 15 are plain flags, 0 as loaded and 1 when mirrored. The button's selected look
    // has to follow the flag both ways.
    for (const Case c : {Case{kMirrorX, 14, "0.2.1.1"}, Case{kMirrorY, 15, "0.2.1.2"}}) {
        SCOPED_TRACE(c.kind);
        press(c.button);
        EXPECT_EQ(designValue(c.kind), 1.0F);
        EXPECT_TRUE(selected(kView, c.key));
        press(c.button);
        EXPECT_EQ(designValue(c.kind), 0.0F);
        EXPECT_FALSE(selected(kView, c.key));
    }
}

TEST_F(EbyEditCard, DeleteRemovesTheSelectedDesignAndShowsTheOverviewUntilTheHoopIsEmpty)
{
    loadTwoDesigns();
    showEditView();
    // The scripted boxes confirm by themselves, so the press runs through to the deletion. The box
    // count read next shows that the question was asked at all.
    press(kDelete);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(boxes->types.size(), 1U) << "the deletion is confirmed first"; }));
    EXPECT_EQ(designCount(), 1);
    EXPECT_EQ(shownCardOf(kFrame, "0.1.1"), 0) << "the overview afterwards";

    // The last design is not deleted: the button is disabled.
    press(kEditTab);
    EXPECT_FALSE(enabled(kView, "0.2.1.6"));
    // Pressed although disabled, to show that the touch does nothing; one design must stay.
    press(kDelete);
    EXPECT_EQ(designCount(), 1);

    // With no design left the overview shows the empty hoop and the knobs move nothing.
    ASSERT_TRUE(onUi([&] {
        // The delete button stops at one design, so the empty combination can be reached only by
        // the direct call.
        app->getCombinedDesign()->removeAllDesigns();
        kit->run();
    }));
    show(6);
    ASSERT_TRUE(onUi([&] {
        deck(kFrame, "0.1.1")->getValueModel()->setValue(0.0F);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(designCount(), 0);
    // The overview's bindings are still on the knobs and take the turns, which makes their code
    // run with no design selected.
    EXPECT_TRUE(turn(1, 3.0F));
    EXPECT_TRUE(turn(2, 3.0F));
    EXPECT_EQ(designCount(), 0);
}

// ---- Hoop card -----------------------------------------------------------------------------

TEST_F(EbyEditCard, TheMoveHoopSwitchShowsOnlyForTheChosenAttachedHoop)
{
    loadDesign(true, 300, 200, 1);
    showPage(1);
    struct Case {
        const char* what;
        std::int32_t attached; // hoop type; 1: none
        Point choose;          // a hoop of the list
        int switchCard;
    };
    // The rows change either the attached hoop or the chosen one, and the switch shows only when
    // both are the same. The last row ends with it shown, which the press on the switch further
    // down relies on.
    const Case cases[] = {
        {"none attached", 1, {164, 78}, 0},
        {"the middle hoop attached and chosen", 5, {164, 78}, 1},
        {"the middle hoop attached, the small one chosen", 5, {94, 78}, 0},
        {"the small hoop attached and chosen", 13, {94, 78}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attachHoop(c.attached);
        press(c.choose);
        // The deck's empty card shows nothing.
        EXPECT_EQ(shownCardOf(kHoop, "0.4") == 1, c.switchCard == 1);
    }
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{param("EBY_MOVE_HOOP_WHILE_EDITING")});
    }));
    // Announced as off first, so the press has a known state to turn over and the request must
    // read "=1".
    announce(uicutiltest::tempParameter(param("EBY_MOVE_HOOP_WHILE_EDITING"), false));
    ASSERT_TRUE(settleWithKit());
    press(Point{445, 213});
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(requests->requests(), Lines{std::to_string(param("EBY_MOVE_HOOP_WHILE_EDITING")) + "=1"})
        << "the switch asks for the parameter";
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(EbyEditCard, TheModuleButtonsSendTheirPositionsAndThePositioningModeSwitches)
{
    std::unique_ptr<EditModule> heard;
    ASSERT_TRUE(onUi([&] { heard = std::make_unique<EditModule>(); }));
    loadDesign(true, 300, 200, 1);
    showPage(1);
    // The same button twice must send twice: it is a command, not a switch that the second press
    // would take back. The buttons at y = 53 and 106 stand for positions 1 and 3.
    press(Point{445, 53});
    press(Point{445, 53});
    press(Point{445, 106});
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(heard->take(), (Lines{"position 1", "position 1", "position 3"}));

    // The mode starts at 0 and turns over with each press, so three presses give 1, 0, 1.
    for (const float mode : {1.0F, 0.0F, 1.0F}) {
        press(Point{445, 160});
        EXPECT_EQ(modelValue(kHoop, "0.2"), mode);
        EXPECT_EQ(selected(kHoop, "0.2"), mode == 1.0F);
    }
    press(Point{28, 145});
    EXPECT_EQ(shownCardOf(kFrame, "0.1"), 0) << "escape: back to editing";
    ASSERT_TRUE(onUi([&] { heard.reset(); }));
}

// ---- Needle and stitch-plate card ----------------------------------------------------------

TEST_F(EbyEditCard, TheNeedleListPagesByTenAndThePlateMarkFollowsTheCuttingTool)
{
    // Twelve names make a second page of two, so paging on has somewhere to go: the first needle
    // shown moves from index 0 to 10 and back.
    std::vector<std::string> needles;
    for (int i = 1; i <= 12; ++i) {
        needles.push_back("N" + std::to_string(i));
    }
    announce(uicutiltest::tempParameter(param("KVD_NEEDLE_AVAILABLE_NAMES"), needles));
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_AVAILABLE_NAMES"),
                                        std::vector<std::string>{"STANDARD", "ZZ0", "CUT", "STEP_CUT", "PUNCH"}));
    loadDesign(true, 300, 200, 1);
    showPage(3);
    ASSERT_EQ(shownCardOf(kFrame, "0.1"), 3);
    EXPECT_EQ(firstShown(kNeedles, "0.2"), 0);
    press(Point{435, 116});
    EXPECT_EQ(firstShown(kNeedles, "0.2"), 10);
    press(Point{435, 50});
    EXPECT_EQ(firstShown(kNeedles, "0.2"), 0);

    // Off, on and off again, so that the mark has to come back as well as go. Plates count from 0
    // in the list above: 2 is "CUT", whose mark changes, and 4 is "PUNCH", whose mark stays.
    for (const bool cutting : {false, true, false}) {
        SCOPED_TRACE(cutting);
        announce(uicutiltest::tempParameter(param("EBY_USE_CUTTING_TOOL"), cutting));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(kNeedles, "0.5.3.1.1") == 0, !cutting) << "the mark of plate 2";
        EXPECT_TRUE(visible(kNeedles, "0.5.5.1")) << "the mark of plate 4";
    }
    press(Point{29, 143});
    EXPECT_EQ(shownCardOf(kFrame, "0.1"), 0) << "the status button leads back";
}

TEST_F(EbyEditCard, ANeedleOffItsDefaultTurnsTheStatusToSecurityWithAnAllowedPlate)
{
    // The plate is fixed before the page is shown, so that from here on only the needle can change
    // the status.
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_NAME"), std::string("ZZ0")));
    loadDesign(true, 300, 200, 1);
    showPage(3);
    const auto needle = [&](const char* name) {
        // Built by hand because the status compares two values: the default needle stays
        // "130/705H" in each announcement and only the temporary value changes.
        PARI::ParameterPtr parameter(new PARI::CParameter(param("KVD_NEEDLE_NAME")));
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(std::string("130/705H"))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::string(name))));
        announce(PARI::ParameterConstPtr(parameter));
        ASSERT_TRUE(settleWithKit());
    };
    needle("130/705H");
    EXPECT_FALSE(selected(kNeedles, "0.1")) << "the default needle on an allowed plate";
    needle("90");
    EXPECT_TRUE(selected(kNeedles, "0.1")) << "another needle: security";
    needle("130/705H");
    EXPECT_FALSE(selected(kNeedles, "0.1"));
}

// ---- The files and the pictures --------------------------------------------------------------

TEST_F(EbyEditCard, TheCardsFilesBuildAsManyWidgetsAsTheirTablesHaveRows)
{
    struct Count {
        const char* file;
        int widgets;
    };
    const Count counts[] = {{"card06editdesign", 34},
                            {"card06editview", 60},
                            {"card06hoop", 16},
                            {"card06rotated", 6},
                            {"card06needles", 26}};
    const UICTalix0::CScreenLibrary::CWindow* screens = nullptr;
    ASSERT_TRUE(onUi([&] { screens = loaded(); }));
    ASSERT_NE(screens, nullptr);
    for (const Count& c : counts) {
        int widgets = 0;
        // The slash in front makes the whole file name count, so a longer name that merely ends
        // the same way is not taken in.
        const std::string suffix = "/" + std::string(c.file) + ".scr";
        for (const UICTalix0::CScreenLibrary::CNode& node : screens->nodes()) {
            const std::string& name = screens->parts()[static_cast<std::size_t>(node.part)].layout->file();
            // The length is checked first, since for a shorter name the subtraction would wrap
            // round and compare() would throw.
            widgets +=
                name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
                    ? 1
                    : 0;
        }
        EXPECT_EQ(widgets, c.widgets) << c.file;
    }
}

TEST_F(EbyEditCard, EachPageIsDrawnAsItsReferencePicture)
{
    // The names and choices are announced before the first picture because the pages draw them; a
    // list left out here would change the needle page.
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_AVAILABLE_NAMES"),
                                        std::vector<std::string>{"STANDARD", "ZZ0", "CUT", "STEP_CUT", "PUNCH"}));
    announce(uicutiltest::tempParameter(param("KVD_STITCH_PLATE_NAME"), std::string("ZZ0")));
    announce(uicutiltest::tempParameter(param("KVD_NEEDLE_AVAILABLE_NAMES"),
                                        std::vector<std::string>{"130/705H", "75", "90", "100"}));
    announce(uicutiltest::tempParameter(param("EBY_MOVE_HOOP_WHILE_EDITING"), false));
    loadTwoDesigns();
    // Settles before comparing, so no picture is taken of a half-drawn change. The trace names the
    // picture that failed, as all of them go through this one line.
    const auto expectPicture = [&](const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settleWithKit());
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinEmbroidery-") + name));
    };
    show(6);
    expectPicture("edit-overview");
    press(kEditTab);
    expectPicture("edit-view");
    struct Tool {
        Point button;
        const char* name;
    };
    for (const Tool t :
         {Tool{kMoveTool, "edit-move"}, Tool{kScaleTool, "edit-scale"}, Tool{kRotateTool, "edit-rotate"}}) {
        press(t.button);
        expectPicture(t.name);
        press(kTab);
    }
    // Moved across by knob 1: the reset button shows the offset on its changed look, the value
    // alone; its press takes the move back for the pictures that follow.
    press(kMoveTool);
    EXPECT_TRUE(turn(1, 2.0F));
    expectPicture("edit-move-moved");
    press(Point{423, 73});
    press(kTab);
    // The pictures with "zoom3" in their names belong to this level: three presses from 0.
    for (int i = 0; i < 3; ++i) {
        press(kZoomIn);
    }
    expectPicture("edit-view-zoom3");
    for (const Tool t : {Tool{kMoveTool, "edit-move-zoom3"}, Tool{kScaleTool, "edit-scale-zoom3"},
                         Tool{kRotateTool, "edit-rotate-zoom3"}}) {
        press(t.button);
        expectPicture(t.name);
        press(kTab);
    }
    showPage(2);
    expectPicture("edit-rotated");
    // Taken before any hoop is attached. Attaching type 5 and choosing the middle hoop afterwards
    // brings out the move switch for the second picture, so the two must stay in this order.
    showPage(1);
    expectPicture("edit-hoop");
    attachHoop(5);
    press(Point{164, 78});
    expectPicture("edit-hoop-attached");
    showPage(3);
    expectPicture("edit-needles");
}

} // namespace ebyeditcardtest
