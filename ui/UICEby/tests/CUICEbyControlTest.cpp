// The embroidery controller on the real UI thread with the real combined design and hoop model, the
// module played by a peer, time on the manual tick: its start page, the mode model, the stitch-out
// from hoop detection through running, stops, skips and their undo to leaving it, the stop reasons,
// the merging of design changes, the time-outs of the detection pages, the histories of the idle
// page, and the resume from the EEPROM.
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/tests/EbyControlTestSupport.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

namespace ebyctltest {

using EbyControl = ControlFixture;

TEST_F(EbyControl, AnEmptyStartShowsTheDesignListAndAllowsCalibration)
{
    ASSERT_TRUE(onUi([] { UICEby::CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(false); }));
    bringUpControl();
    EXPECT_EQ(mode(), Control::kModeSelect);
    EXPECT_TRUE(inState(Control::kNewDesignSelect));
    EXPECT_TRUE(UICEby::CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed());
    // A stitch-out with nothing to stitch stays in editing.
    act([&] { control->escape(); });
    EXPECT_EQ(mode(), Control::kModeEditDesign);
    act([&] { control->stitchOut(); });
    EXPECT_TRUE(inState(Control::kEditDesign));
    EXPECT_TRUE(peer->take("detect").empty());
}

TEST_F(EbyControl, TheModeModelNotifiesOnlyChangesAndTheSetModeActionAsksTheStatechart)
{
    bringUpControl();
    uicutiltest::CountingObserver observer;
    act([&] { control->addObserver(&observer); });
    act([&] {
        control->setMode(Control::kModeSelect);
        control->setMode(9);
        control->setMode(9);
    });
    EXPECT_EQ(observer.count, 1);
    act([&] {
        Control::CActionSetMode* action = control->createActionSetMode(12);
        action->addRef();
        action->run(nullptr);
        EXPECT_EQ(control->getMode(), 9) << "the action only posts";
        action->release();
    });
    EXPECT_EQ(mode(), 12);
    EXPECT_EQ(observer.count, 2);
    act([&] { control->removeObserver(&observer); });
}

TEST_F(EbyControl, SettingTheSameDrawerTwiceTakesOneReference)
{
    bringUpControl();
    ASSERT_TRUE(onUi([&] {
        auto* drawer = new UICEby::CUICEbyDrawer;
        drawer->addRef();
        control->setDrawer(drawer);
        control->setDrawer(drawer);
        // Ours and the controller's: letting the controller go leaves ours alone.
        control->setDrawer(nullptr);
        EXPECT_EQ(drawer->getCount(), 1);
        drawer->release();
    }));
}

TEST_F(EbyControl, AStitchOutRunsFromHoopDetectionThroughSkipsAndStopsBackToEditing)
{
    loadZigzags();
    bringUpControl();
    EXPECT_EQ(mode(), Control::kModeEditDesign) << "a loaded design starts in editing";
    peer->take();
    act([&] { control->stitchOut(); });
    EXPECT_EQ(mode(), Control::kModeDetectHoop);
    EXPECT_EQ(peer->take(), (std::vector<std::string>{"detect"}));
    EXPECT_FALSE(UICEby::CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed());

    act([&] { ModulePeer::hoopStatus(kHoopType); });
    finishRecalculation();
    EXPECT_EQ(mode(), Control::kModeStitchStopped);
    const std::vector<std::string> prepared = peer->take();
    const auto data = std::find_if(prepared.begin(), prepared.end(), [](const std::string& seen) {
        return seen.rfind("data ", 0) == 0 && seen != "data 0";
    });
    const auto allowed = std::find(prepared.begin(), prepared.end(), "allowed 1");
    ASSERT_NE(data, prepared.end()) << ::testing::PrintToString(prepared);
    EXPECT_LT(data, allowed) << "running is allowed once the data went out";

    act([&] { ModulePeer::started(); });
    EXPECT_EQ(mode(), Control::kModeRunning);
    act([&] { ModulePeer::status(20, 3, 7); });
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getCurrentStitchIndex(), 20);
        EXPECT_EQ(design->getCurrentStitchIndex(), 20);
        EXPECT_EQ(control->getLayerRemainingStitchingTime(), 3);
        EXPECT_EQ(control->getTotalRemainingStitchingTime(), 7);
    }));

    // A thread breakage opens the skipping page; a skip of 10 moves the hoop and waits for the
    // module's status; a second skip before it is ignored.
    act([&] { ModulePeer::stopped(4); });
    EXPECT_EQ(mode(), Control::kModeSkippingStitches);
    peer->take();
    act([&] {
        control->skipStitches(10);
        control->skipStitches(10);
    });
    std::vector<std::string> moves = peer->take("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NE(moves[0].find("@30"), std::string::npos) << moves[0];
    act([&] { ModulePeer::status(30, 2, 6); });
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getSkipStitchCount(), 10);
        EXPECT_FALSE(control->isSkipInProgress());
    }));
    // Undo goes back where skipping began.
    act([&] { control->undoSkipStitches(); });
    moves = peer->take("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NE(moves[0].find("@20"), std::string::npos) << moves[0];
    act([&] { ModulePeer::status(20, 3, 7); });

    // A skip by 0 sends nothing; skipping back past the first stitch targets stitch 0.
    act([&] { control->skipStitches(0); });
    EXPECT_TRUE(peer->take("move").empty());
    act([&] { control->skipStitches(-500); });
    moves = peer->take("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NE(moves[0].find("@0"), std::string::npos) << moves[0];
    act([&] { ModulePeer::status(0, 3, 8); });

    // Leaving: running is refused before the module's design is cleared.
    act([&] { control->editDesign(); });
    EXPECT_EQ(mode(), Control::kModeEditDesign);
    const std::vector<std::string> left = peer->take();
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[0], "allowed 0");
    EXPECT_EQ(left[1], "data 0");
    EXPECT_TRUE(UICEby::CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed());
}

TEST_F(EbyControl, TheStopReasonsLeadToTheirPages)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    struct Case {
        const char* what;
        std::int32_t layer; // the stop layer current when the module stops
        std::int32_t reason;
        bool designEditing;
        Control::EState state;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"layer end before the last layer", 0, 0, false, Control::kLayerFinished, Control::kModeLayerFinished},
        {"layer end at the last layer", 2, 1, false, Control::kDesignFinished, Control::kModeDesignFinished},
        {"layer end while editing passes through", 0, 0, true, Control::kStitchStopped, Control::kModeStitchStopped},
        {"begin secured", 0, 2, false, Control::kBeginSecured, Control::kModeBeginSecured},
        {"stopped by the user", 0, 3, false, Control::kStitchStopped, Control::kModeStitchStopped},
        {"thread breakage", 0, 4, false, Control::kSkippingStitches, Control::kModeSkippingStitches},
        {"next stitch outside the hoop", 0, 5, false, Control::kNextStitchOutOfHoop, Control::kModeNextStitchOutOfHoop},
        {"an unknown reason changes nothing", 0, 7, false, Control::kRunning, Control::kModeRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act([&] {
            UICEby::CUICEbyCombinedDesign::s_designEditing = c.designEditing;
            design->selectStopLayer(c.layer);
            ModulePeer::started();
        });
        ASSERT_TRUE(inState(Control::kRunning));
        act([&] { ModulePeer::stopped(c.reason); });
        EXPECT_TRUE(inState(c.state));
        EXPECT_EQ(mode(), c.mode);
        // Back to the idle page for the next case.
        act([&] { control->escape(); });
        if (inState(Control::kDesignFinished) || inState(Control::kRunning)) {
            act([&] { ModulePeer::stopped(3); });
        }
    }
}

TEST_F(EbyControl, AnOutOfHoopStopWithNoStitchLeftIsTheDesignsEnd)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    std::uint32_t last = 0;
    ASSERT_TRUE(onUi([&] { last = static_cast<std::uint32_t>(design->getStitchCount(nullptr) - 1); }));
    act([&] {
        ModulePeer::started();
        ModulePeer::status(last, 0, 0);
    });
    act([&] { ModulePeer::stopped(5); });
    EXPECT_TRUE(inState(Control::kDesignFinished));
    EXPECT_EQ(peer->take("defined"), (std::vector<std::string>{"defined 4"}));
}

// The unit reports its last stitch and stops at once: both reports wait in the UI thread's queue
// before either is handled. The stop is decided on the stitch reported before it, not on the
// stitch the page showed when the reports came in; a report past the design's end counts as its
// last stitch.
TEST_F(EbyControl, AStopIsDecidedOnTheStitchReportedJustBeforeIt)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    std::uint32_t last = 0;
    std::uint32_t middle = 0; // a stitch of the second of the three stop layers
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(design->getStopLayerCount(), 3);
        last = static_cast<std::uint32_t>(design->getStitchCount(nullptr) - 1);
        while (design->getStopLayerIndexOfStitch(static_cast<std::int32_t>(middle)) < 1) {
            ++middle;
        }
    }));
    struct Case {
        const char* what;
        std::uint32_t stitch;
        std::int32_t reason;
        Control::EState state;
        std::int32_t stopLayerAfter; // the design's end starts over at the first
        bool parks;                  // the hoop goes to its park position
    };
    const Case cases[] = {
        {"the design's last stitch, then the end of its layer", last, 1, Control::kDesignFinished, 0, true},
        {"the design's last stitch, then the end of a layer", last, 0, Control::kDesignFinished, 0, true},
        {"the design's last stitch, then outside the hoop", last, 5, Control::kDesignFinished, 0, true},
        {"a stitch of the second layer, then its end", middle, 0, Control::kLayerFinished, 2, false},
        {"a report past the design's end, then the end of its layer", last + 50, 1, Control::kDesignFinished, 0, true},
        {"an index too large for a signed number, then the layer's end", 0xFFFFFFF0u, 1, Control::kDesignFinished, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act([&] { design->selectStopLayer(0); });
        act([&] { ModulePeer::started(); });
        ASSERT_TRUE(inState(Control::kRunning));
        peer->take();
        act([&] {
            ModulePeer::status(c.stitch, 0, 0);
            ModulePeer::stopped(c.reason);
        });
        EXPECT_TRUE(inState(c.state));
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(design->getCurrentStopLayerIndex(), c.stopLayerAfter); }));
        EXPECT_EQ(peer->take("defined"), c.parks ? std::vector<std::string>{"defined 4"} : std::vector<std::string>{});
        act([&] { control->escape(); });
        if (inState(Control::kDesignFinished) || inState(Control::kRunning)) {
            act([&] { ModulePeer::stopped(3); });
        }
    }
}

TEST_F(EbyControl, DesignChangesQueuedTogetherBecomeOneEvent)
{
    loadZigzags();
    bringUpControl();
    ASSERT_TRUE(onUi([&] { ASSERT_EQ(evUICEbyDesignChangedUsed(), 0u); }));
    std::uint32_t queued = 0;
    whileUiHeld([&] {
        control->onDesignChanged(false, 0);
        control->onDesignChanged(true, 0);
        control->onDesignChanged(false, 1);
        queued = evUICEbyDesignChangedUsed();
    });
    EXPECT_EQ(queued, 1u);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(evUICEbyDesignChangedUsed(), 0u); }));
}

TEST_F(EbyControl, TheDetectionPagesReturnToEditingAfterTheirTimeOuts)
{
    loadZigzags();
    bringUpControl();
    act([&] { control->stitchOut(); });
    elapse(Control::kDetectingHoopTimeoutMs - 100);
    EXPECT_TRUE(inState(Control::kDetectingHoop));
    elapse(100);
    EXPECT_EQ(mode(), Control::kModeNoHoopAttached);
    elapse(Control::kStitchOutNoHoopTimeoutMs);
    EXPECT_EQ(mode(), Control::kModeEditDesign);

    // A report of no hoop shows the page only until the posted return to editing is taken.
    act([&] { control->stitchOut(); });
    act([&] { ModulePeer::hoopStatus(1); });
    EXPECT_EQ(mode(), Control::kModeEditDesign);

    // The outline check waits 30 s, then shows the no-hoop page for 3 s.
    act([&] { control->checkDesignOutline(); });
    EXPECT_EQ(mode(), Control::kModeDetectHoop);
    elapse(Control::kDetectHoopTimeoutMs);
    EXPECT_EQ(mode(), Control::kModeNoHoopAttached);
    elapse(Control::kNoHoopTimeoutMs);
    EXPECT_EQ(mode(), Control::kModeEditDesign);
}

TEST_F(EbyControl, EscapeFromThreadingAndThreadTensionReturnsToTheIdlePageUsedLast)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    act([&] { control->skipStitches(5); });
    ASSERT_TRUE(inState(Control::kSkippingStitches));
    act([&] { control->moveHoopToThreadingPosition(); });
    EXPECT_EQ(mode(), Control::kModeThreadingPosition);
    act([&] { control->escape(); });
    EXPECT_TRUE(inState(Control::kSkippingStitches));
    act([&] { control->adjustThreadTension(); });
    EXPECT_EQ(mode(), Control::kModeThreadTension);
    act([&] { control->escape(); });
    EXPECT_TRUE(inState(Control::kSkippingStitches));
    // The idle page's own Escape re-enters it at its default.
    act([&] { control->escape(); });
    EXPECT_TRUE(inState(Control::kStitchStopped));
}

TEST_F(EbyControl, ReadyToStartFallsBackToTheStoppedPageAfterFourSeconds)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    act([&] { control->ok(); });
    EXPECT_EQ(mode(), Control::kModeReadyToStart);
    elapse(Control::kReadyToStartTimeoutMs);
    EXPECT_EQ(mode(), Control::kModeStitchStopped);
}

TEST_F(EbyControl, AResumableStitchOutStartsAtTheStoredStitchAndUndoReturnsToTheFirst)
{
    loadZigzags();
    // The snapshot of this design, as a stitch-out leaves it behind.
    ASSERT_TRUE(onUi([&] { design->saveSnapshot(); }));
    act([&] {
        design->getUepCombinedDesign()->clear();
        design->notifyDesignChanged(true, 0);
    });
    setResumeWord(5);
    bringUpControl();
    EXPECT_TRUE(inState(Control::kDetectingHoop)) << "the restored design's stitch-out starts at once";
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    finishRecalculation();
    ASSERT_TRUE(inState(Control::kStitchStopped));
    const std::vector<std::string> moves = peer->take("move");
    ASSERT_FALSE(moves.empty());
    EXPECT_NE(moves.back().find("@5"), std::string::npos) << moves.back();
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getSkipStitchCount(), 5); }));
    act([&] { control->skipStitches(1); });
    act([&] { control->undoSkipStitches(); });
    const std::vector<std::string> undone = peer->take("move");
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_NE(undone[0].find("@0"), std::string::npos) << undone[0];
}

TEST_F(EbyControl, ANegativeResumeWordStartsOnTheDesignList)
{
    setResumeWord(-1);
    bringUpControl();
    EXPECT_EQ(mode(), Control::kModeSelect);
    EXPECT_EQ(resumeWord(), -1);
}

} // namespace ebyctltest

namespace ebyctltest {

TEST_F(EbyControl, AnEscapedRecalculationAndADesignOutsideTheHoopStillReachTheStitchOut)
{
    loadZigzags();
    // A second design far outside the hoop.
    act([&] {
        ebytest::addDesign(*design, {ebytest::line(5000, 5000, 2, 1, 10)}, "outside");
        design->notifyDesignChanged(true, 0);
    });
    bringUpControl();
    act([&] { control->stitchOut(); });
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    if (inState(Control::kStitchOutRecalculateStitches)) {
        act([&] { control->escape(); });
    }
    EXPECT_EQ(mode(), Control::kModeDesignDoesNotFit);
    act([&] { control->escape(); });
    EXPECT_TRUE(inState(Control::kStitchOutCheckDesignFitsIntoHoop)) << "Escape is not taken here";
    act([&] { control->ok(); });
    EXPECT_TRUE(inState(Control::kStitchStopped));
}

TEST_F(EbyControl, TheOutlineCheckMovesToEachReferencePointAndToTheNearestAfterAChange)
{
    loadZigzags();
    bringUpControl();
    UEPI::CDesignRect e;
    ASSERT_TRUE(onUi([&] { e = design->getExtent(nullptr); }));
    const auto at = [](std::int32_t x, std::int32_t y) {
        return "hoop " + std::to_string(x) + "," + std::to_string(y);
    };
    act([&] { control->checkDesignOutline(); });
    EXPECT_EQ(peer->take("detect").size(), 1u);
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    EXPECT_EQ(mode(), Control::kModeCheckDesignPositions);
    EXPECT_EQ(peer->take(), (std::vector<std::string>{at(e.left, e.top)})) << "top left first";
    struct Case {
        void (Control::*ask)();
        std::string expected;
    };
    const Case cases[] = {
        {&Control::checkDesignTopRight, at(e.right, e.top)},
        {&Control::checkDesignBottomLeft, at(e.left, e.bottom)},
        {&Control::checkDesignBottomRight, at(e.right, e.bottom)},
        {&Control::checkDesignCenter, at((e.left + e.right) / 2, (e.bottom + e.top) / 2)},
        {&Control::checkDesignTopLeft, at(e.left, e.top)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        act([&] { (control->*c.ask)(); });
        EXPECT_EQ(peer->take("hoop"), (std::vector<std::string>{c.expected}));
    }
    // The needle stands next to the bottom-right corner: a change of the design goes there.
    act([&] { hoop->setNeedlePosition(e.right - 3, e.bottom + 4); });
    act([&] { design->notifyDesignChanged(true, 0); });
    EXPECT_EQ(peer->take("hoop"), (std::vector<std::string>{at(e.right, e.bottom)}));
}

TEST_F(EbyControl, MoveHoopWhileEditingActsOnlyOnItsOwnParameterWhileEditing)
{
    loadZigzags();
    bringUpControl();
    act([&] { control->newDesign(); });
    ASSERT_TRUE(inState(Control::kNewDesignSelect));
    peer->take();
    announce(Control::kMoveHoopWhileEditing, 0);
    EXPECT_TRUE(peer->take("defined").empty()) << "not while choosing a design";
    act([&] { control->escape(); });
    ASSERT_TRUE(inState(Control::kEditDesign));
    peer->take();
    announce(Control::kMoveHoopWhileEditing - 1, 0);
    EXPECT_TRUE(peer->take("defined").empty()) << "another parameter";
    announce(Control::kMoveHoopWhileEditing, 0);
    EXPECT_EQ(peer->take("defined"), (std::vector<std::string>{"defined 4"}));
}

TEST_F(EbyControl, AStopLayerChosenOnlyMovesTheHoopDuringTheStitchOut)
{
    loadZigzags();
    bringUpControl();
    peer->take();
    act([&] { design->selectStopLayer(1); });
    EXPECT_TRUE(peer->take("move").empty()) << "editing: no stitch-out to follow";
    act([&] { design->selectStopLayer(0); });
    stitchOutToIdle();
    peer->take();
    act([&] { design->selectStopLayer(2); });
    const std::vector<std::string> moves = peer->take("move");
    ASSERT_FALSE(moves.empty());
    std::int32_t first = -1;
    ASSERT_TRUE(onUi([&] {
        first = design->getFirstStitchOfStopLayer(2);
        EXPECT_EQ(control->getCurrentStitchIndex(), design->getCurrentStitchIndex());
    }));
    EXPECT_NE(moves.back().find("@" + std::to_string(first)), std::string::npos) << moves.back();
}

} // namespace ebyctltest

namespace ebyctltest {

// The design catalog on the machine's own devices, its client the controller.
class EbyControlStorage : public ControlFixture {
protected:
    void bringUpWithCatalog()
    {
        bringCatalogUp();
        bringUpControl();
        act([&] { catalog->setCatalogCB(control); });
    }
    // Until the catalog's answers have come back through the controller.
    bool waitFor(const std::function<bool()>& done)
    {
        return kvdtest::waitUntil([&] {
            bool reached = false;
            EXPECT_TRUE(onUi([&] { reached = done(); }));
            return reached;
        });
    }
    std::string deviceName()
    {
        std::string name;
        EXPECT_TRUE(onUi([&] {
            const char* held = catalog->getDeviceName();
            name = held != nullptr ? held : "";
        }));
        return name;
    }
    std::string typed()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = control->getModelText()->getText(); }));
        return text;
    }
};

TEST_F(EbyControlStorage, ATestDesignChosenByNumberIsLoadedSavedAsANewEntryAndDeletedAfterConfirmation)
{
    bringUpWithCatalog();
    act([&] { control->selectTestDesign(); });
    EXPECT_EQ(deviceName(), Control::kTestDesigns);
    ASSERT_TRUE(waitFor([&] { return catalog->getEntryCount() > 0; }));

    // A number that matches nothing shows "???" only when the entry is final.
    act([&] { control->getModelText()->setText("7"); });
    act([&] { control->selectEntryByNumber(77, false); });
    EXPECT_EQ(typed(), "7");
    act([&] { control->selectEntryByNumber(77, true); });
    EXPECT_EQ(typed(), Control::kNotFoundText);
    ASSERT_TRUE(inState(Control::kNewDesignSelect));

    act([&] { control->selectEntryByNumber(1, true); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    EXPECT_EQ(typed(), "");
    std::int32_t designs = 0;
    ASSERT_TRUE(onUi([&] { designs = design->getDesignCount(); }));
    EXPECT_EQ(designs, 1);

    // Saving: the folder "MyDesign", then a new entry of a unique name, written by the design.
    act([&] { control->saveDesign(); });
    if (inState(Control::kRecalculateStitches)) {
        act([&] { control->ok(); });
    }
    ASSERT_TRUE(waitFor([&] {
        return control->isInState(Control::kSaveDesign) && !catalog->getCurrentFolder().isNull() &&
               catalog->getCurrentFolder()->getNodeName() == Control::kMyDesign &&
               std::string(catalog->getStateName()) == "idleCatalog";
    }));
    EXPECT_EQ(deviceName(), Control::kMyDesign);
    const std::vector<std::string> earlier = listed();
    const std::size_t before = earlier.size();
    act([&] { control->saveDesign(); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    act([&] { control->deleteDesign(); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kDeleteDesign) && catalog->getEntryCount() > 0; }));
    std::vector<std::string> names = listed();
    ASSERT_EQ(names.size(), before + 1) << "the new entry is listed";
    std::int32_t row = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::find(earlier.begin(), earlier.end(), names[i]) == earlier.end()) {
            row = static_cast<std::int32_t>(i);
        }
    }
    ASSERT_GE(row, 0);
    EXPECT_EQ(names[static_cast<std::size_t>(row)].rfind(Control::kMyDesign, 0), 0u) << "a unique name of the folder";

    // A cancelled deletion leaves the entry; a confirmed one removes it.
    boxes->results = {UICUtil::IUIWinMsgBox::kResultCancelled};
    act([&] { catalog->setValue(static_cast<float>(row)); });
    EXPECT_EQ(listed().size(), before + 1);
    act([&] { catalog->setValue(static_cast<float>(row)); });
    // The entry leaves the list before the storage has written its catalog; the test ends only once
    // the device has answered, so that the storage is not taken down under the write.
    ASSERT_TRUE(waitFor([&] {
        return catalog->getEntryCount() == static_cast<std::int32_t>(before) &&
               std::string(catalog->getStateName()) == "idleCatalog";
    }));
    EXPECT_EQ(boxes->shown, (std::vector<std::int32_t>{Control::kBoxConfirmDelete, Control::kBoxConfirmDelete}));
}

} // namespace ebyctltest

namespace ebyctltest {

TEST_F(EbyControlStorage, ADesignHandedOverOnTheBusIsLoadedAsAChosenOne)
{
    bringUpWithCatalog();
    ASSERT_TRUE(inState(Control::kNewDesignSelect));
    // The host's reader of the first test design.
    SDDI::CSynchronousStorageDeviceCatalog devices(Control::kTestDesigns);
    const PCC::CatalogNodePtr entry = devices.findNode(
        devices.getRootFolder(), PARI::ParameterConstPtr(new PARI::CParameter(
                                     Control::kCatalogNodeIndex, PARI::VariantPtr(new PARI::CVariant(1)))));
    ASSERT_FALSE(entry.isNull());
    const SDDI::DeviceCatalogReaderPtr reader =
        devices.openReader(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(entry.get())));
    ASSERT_FALSE(reader.isNull());
    bus.sendMsg(new MSBI::CMsgEbyLoadStitchData(reader, entry));
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    std::int32_t designs = 0;
    ASSERT_TRUE(onUi([&] { designs = design->getDesignCount(); }));
    EXPECT_EQ(designs, 1);
}

} // namespace ebyctltest

namespace ebyctltest {

TEST_F(EbyControlStorage, EscapeWhileSavingIsSwallowedAndASaveWithoutAnswerEndsAfterItsTimeOut)
{
    bringUpWithCatalog();
    loadZigzags();
    act([&] { control->editDesign(); });
    const auto toSavePage = [&] {
        act([&] { control->saveDesign(); });
        if (inState(Control::kRecalculateStitches)) {
            act([&] { control->ok(); });
        }
        return waitFor([&] {
            return control->isInState(Control::kSaveDesign) && !catalog->getCurrentFolder().isNull() &&
                   catalog->getCurrentFolder()->getNodeName() == Control::kMyDesign &&
                   std::string(catalog->getStateName()) == "idleCatalog";
        });
    };
    ASSERT_TRUE(toSavePage());
    const std::size_t before = listed().size();
    // Escape queued right behind the save request: the save goes on.
    whileUiHeld([&] {
        control->saveDesign();
        control->escape();
    });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    ASSERT_TRUE(toSavePage());
    EXPECT_EQ(listed().size(), before + 1) << "the escape did not end the save";

    // The devices do not answer: after 80 s the save ends with its trace, back on the save page.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    m_runners.runWhileHeld(persistenceThread, [&] {
        act([&] { control->saveDesign(); });
        EXPECT_EQ(mode(), Control::kModeSaving);
        elapse(Control::kSavingTimeoutMs - 100);
        EXPECT_TRUE(inState(Control::kSaving));
        elapse(100);
        EXPECT_EQ(mode(), Control::kModeSaveDesign);
    });
    EXPECT_NE(capture.take().find("Saving an Ebmroidery-Design timed out!"), std::string::npos);
}

TEST_F(EbyControl, TheThreadQuestionAfterAStopParksTheHoopOrTreatsItAsABreakage)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    struct Case {
        std::int32_t answer;
        Control::EState state;
        std::vector<std::string> parked;
    };
    const Case cases[] = {
        {UICUtil::IUIWinMsgBox::kResultConfirmed, Control::kStitchStopped, {"defined 4"}},
        {UICUtil::IUIWinMsgBox::kResultCancelled, Control::kSkippingStitches, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        act([&] { ModulePeer::started(); });
        peer->take();
        boxes->results = {c.answer};
        boxes->shown.clear();
        act([&] { ModulePeer::stopped(6); });
        EXPECT_EQ(boxes->shown, (std::vector<std::int32_t>{Control::kBoxHelp}));
        EXPECT_TRUE(inState(c.state));
        EXPECT_EQ(peer->take("defined"), c.parked);
    }
}

} // namespace ebyctltest

namespace ebyctltest {

TEST_F(EbyControlStorage, TheCardStaysOpenAndACancelledOverwriteWritesNothing)
{
    registerSticks();
    bringUpWithCatalog();
    act([&] { catalog->openDevice(Control::kCardDevice, PARI::ParameterConstPtr(), true); });
    ASSERT_TRUE(waitFor([&] { return std::string(catalog->getStateName()) == "idleCatalog"; }));
    act([&] {
        catalog->setFolderTextProperty(Control::kThumbnail);
        control->openMyDesignFolder();
        control->openUserDesignFolder();
    });
    EXPECT_EQ(deviceName(), Control::kCardDevice);
    std::int32_t folderProperty = 0;
    ASSERT_TRUE(onUi([&] { folderProperty = catalog->getFolderTextProperty(); }));
    EXPECT_EQ(folderProperty, Control::kFeatureLabel) << "the user designs' folder view all the same";

    // An entry of MyDesign to overwrite: saved first.
    act([&] { catalog->openDevice(Control::kMyDesign, PARI::ParameterConstPtr(), true); });
    loadZigzags();
    act([&] { control->editDesign(); });
    act([&] { control->saveDesign(); });
    if (inState(Control::kRecalculateStitches)) {
        act([&] { control->ok(); });
    }
    ASSERT_TRUE(waitFor([&] {
        return control->isInState(Control::kSaveDesign) && std::string(catalog->getStateName()) == "idleCatalog" &&
               !catalog->getCurrentFolder().isNull();
    }));
    act([&] { control->saveDesign(); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    act([&] { control->saveDesign(); });
    if (inState(Control::kRecalculateStitches)) {
        act([&] { control->ok(); });
    }
    ASSERT_TRUE(waitFor([&] {
        return control->isInState(Control::kSaveDesign) && std::string(catalog->getStateName()) == "idleCatalog" &&
               catalog->getEntryCount() > 0;
    }));
    const std::vector<std::string> names = listed();
    boxes->shown.clear();
    boxes->results = {UICUtil::IUIWinMsgBox::kResultCancelled};
    act([&] { catalog->setValue(static_cast<float>(names.size() - 1)); });
    EXPECT_EQ(boxes->shown, (std::vector<std::int32_t>{Control::kBoxConfirmOverwrite}));
    EXPECT_TRUE(inState(Control::kSaveDesign)) << "the refusal ends the save";
    EXPECT_EQ(listed(), names);
    std::int32_t selectedRow = 0;
    ASSERT_TRUE(onUi([&] { selectedRow = catalog->getSelectedIndex(); }));
    EXPECT_EQ(selectedRow, -1);
}

} // namespace ebyctltest

namespace ebyctltest {

// The host's files with the free space the test sets (the real disk's until then).
class SpaceFileAccess : public FSAWin32::CFileAccessFactory {
public:
    std::uint64_t getFreeSpace(std::int32_t medium) override
    {
        const std::int64_t set = free.load();
        return set >= 0 ? static_cast<std::uint64_t>(set) : FSAWin32::CFileAccessFactory::getFreeSpace(medium);
    }
    std::atomic<std::int64_t> free{-1};
};

// A design of N stitches needs more than 2·N free bytes on the device it is saved to: an entry it
// overwrites counts its own size as free, but a device that reports no free space at all refuses
// both saves. On the embroidery stick (which stays open for saving), whose free space is the
// disk's beyond the reserve the stick leaves to the machine's own files, and whose entries carry
// their file sizes.
class EbyControlFreeSpace : public EbyControlStorage {
protected:
    FSAI::IAbstractFactory* makeFileAccess() override
    {
        space = new SpaceFileAccess;
        return space;
    }
    // From editing to the save page of the open device.
    bool toSavePage()
    {
        act([&] { control->saveDesign(); });
        if (inState(Control::kRecalculateStitches)) {
            act([&] { control->ok(); });
        }
        return waitFor([&] {
            return control->isInState(Control::kSaveDesign) && !catalog->getCurrentFolder().isNull() &&
                   std::string(catalog->getStateName()) == "idleCatalog" && catalog->getEntryCount() > 0;
        });
    }
    // The device offers that many free bytes: the disk has them beyond the stick's reserve.
    void offer(std::int64_t bytes)
    {
        space->free = bytes + static_cast<std::int64_t>(SDDWin32::CWin32FsDevice::kHostReserve);
        ASSERT_TRUE(onUi([&] {
            SDDI::ILogicDevice* device = catalog->getDevice();
            ASSERT_NE(device, nullptr);
            ASSERT_EQ(static_cast<std::int64_t>(device->getFreeSpace()), bytes);
        }));
    }
    std::int32_t rowOf(const std::string& name)
    {
        const std::vector<std::string> names = listed();
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<std::int32_t>(found - names.begin());
    }

    SpaceFileAccess* space = nullptr; // owned by the installed file access
};

TEST_F(EbyControlFreeSpace, ASaveNeedsMoreThanTwiceTheStitchCountAndAnOverwriteCountsTheEntrysSize)
{
    uicutiltest::BusRecorder recorder;
    bus.subscribeMsgHandler(&recorder, 0);
    const auto notices = [&] {
        const std::vector<std::string> heard = recorder.heard();
        return std::count(heard.begin(), heard.end(), std::to_string(MSBI::CMsgUIMessageBox::kId));
    };
    registerSticks();
    bringUpWithCatalog();
    act([&] { catalog->openDevice(Control::kCardDevice, PARI::ParameterConstPtr(), true); });
    ASSERT_TRUE(waitFor([&] { return std::string(catalog->getStateName()) == "idleCatalog"; }));
    // A small design: fewer stitches than half the stick's largest design file has bytes.
    act([&] {
        ASSERT_TRUE(hoop->selectHoop(kHoopIndex, true));
        ebytest::addDesign(*design, {ebytest::line(300, 400, 2, 1, 20)}, "small");
        design->notifyDesignChanged(true, 0);
    });
    act([&] { control->editDesign(); });
    ASSERT_TRUE(toSavePage());
    std::int64_t twice = 0;
    std::int64_t large = 0;
    const std::int32_t row = rowOf("TestThreeColours.exp");
    ASSERT_GE(row, 0) << ::testing::PrintToString(listed());
    ASSERT_TRUE(onUi([&] {
        twice = 2 * static_cast<std::int64_t>(design->getStitchCount(nullptr));
        const PCC::CatalogNodePtr entry = catalog->getEntry(row);
        large = static_cast<PCC::CCatalogEntry*>(entry.get())->getSize();
    }));
    ASSERT_GT(twice, 0);
    ASSERT_GT(large, twice);

    // A new entry: exactly 2·N is refused with the notice, one byte more goes to the device.
    offer(twice);
    act([&] { control->saveDesign(); });
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(inState(Control::kSaveDesign)) << "back on the save page";
    offer(twice + 1);
    act([&] { control->saveDesign(); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    EXPECT_EQ(notices(), 1) << "not refused";

    // Overwriting the large entry: its size with 1 byte free makes up for the 2·N (the user is
    // asked, and cancels); no free space at all is refused before the user is asked.
    struct Case {
        const char* what;
        std::int64_t free;
        std::vector<std::int32_t> asked;
        long noticesAfter;
    };
    const Case cases[] = {
        {"the entry's size makes up for the free space", 1, {Control::kBoxConfirmOverwrite}, 1},
        {"no free space", 0, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!inState(Control::kSaveDesign)) {
            ASSERT_TRUE(toSavePage());
        }
        const std::int32_t at = rowOf("TestThreeColours.exp");
        ASSERT_GE(at, 0);
        offer(c.free);
        boxes->shown.clear();
        boxes->results = {UICUtil::IUIWinMsgBox::kResultCancelled};
        act([&] { catalog->setValue(static_cast<float>(at)); });
        EXPECT_EQ(boxes->shown, c.asked);
        EXPECT_EQ(notices(), c.noticesAfter);
    }
    bus.unsubscribeMsgHandler(&recorder);
}

} // namespace ebyctltest

namespace ebyctltest {

// The outline check's reference points: the nearest one to the needle wins, the earlier in the
// order top left, top right, bottom left, bottom right, centre when several are as near.
TEST_F(EbyControl, TheNearestReferencePointIsTheEarlierOfEquallyNearOnes)
{
    const auto at = [](std::int32_t x, std::int32_t y) {
        return "hoop " + std::to_string(x) + "," + std::to_string(y);
    };
    const std::vector<ebytest::Point> square = {{0, 0}, {200, 200}};
    act([&] {
        ASSERT_TRUE(hoop->selectHoop(kHoopIndex, true));
        ebytest::addDesign(*design, {square}, "square");
        design->notifyDesignChanged(true, 0);
    });
    bringUpControl();
    act([&] { control->checkDesignOutline(); });
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    if (mode() == Control::kModeDesignDoesNotFit) {
        act([&] { control->ok(); });
    }
    ASSERT_EQ(mode(), Control::kModeCheckDesignPositions);

    // On the square's left edge, halfway up: top left, bottom left and the centre are equally near.
    UEPI::CDesignRect e;
    ASSERT_TRUE(onUi([&] { e = design->getExtent(nullptr); }));
    ASSERT_EQ(e.right - e.left, std::abs(e.top - e.bottom)) << "square";
    peer->take();
    act([&] { ASSERT_TRUE(hoop->setNeedlePosition(e.left, (e.top + e.bottom) / 2)); });
    act([&] { design->notifyDesignChanged(true, 0); });
    EXPECT_EQ(peer->take("hoop"), std::vector<std::string>{at(e.left, e.top)});
}

} // namespace ebyctltest

namespace ebyctltest {

// Escape on the delete page of the design choice returns to the choice's page used last, through
// both histories: the added design's number entry, or the new design's list.
TEST_F(EbyControl, EscapeFromDeletingDuringTheDesignChoiceReturnsToThePageUsedLast)
{
    loadZigzags();
    bringUpControl();
    ASSERT_TRUE(inState(Control::kEditDesign));
    struct Case {
        const char* what;
        void (Control::*choose)();
        bool byNumber;
        Control::EState page;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"an added design by its number", &Control::addDesign, true, Control::kFindByNumber,
         Control::kModeFindByNumber},
        {"a new design from the list", &Control::newDesign, false, Control::kNewDesignSelect, Control::kModeSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act([&] { (control->*c.choose)(); });
        if (c.byNumber) {
            act([&] { control->selectDesignByNumber(); });
        }
        ASSERT_TRUE(inState(c.page));
        act([&] { control->deleteDesign(); });
        ASSERT_TRUE(inState(Control::kCreateDesignDeleteDesign));
        EXPECT_EQ(mode(), Control::kModeDeleteFromSelection);
        act([&] { control->escape(); });
        EXPECT_TRUE(inState(c.page));
        EXPECT_EQ(mode(), c.mode);
        // Back to editing for the next case.
        act([&] { control->editDesign(); });
        ASSERT_TRUE(inState(Control::kEditDesign));
    }
}

// The design list that an empty start shows is inside the design choice like any other way there:
// the deletion from it returns to it on Escape, each time it is asked for.
TEST_F(EbyControl, EscapeFromDeletingReturnsToTheDesignListOfAnEmptyStart)
{
    bringUpControl();
    ASSERT_TRUE(inState(Control::kNewDesignSelect));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        act([&] { control->deleteDesign(); });
        ASSERT_TRUE(inState(Control::kCreateDesignDeleteDesign));
        EXPECT_EQ(mode(), Control::kModeDeleteFromSelection);
        act([&] { control->escape(); });
        EXPECT_TRUE(inState(Control::kNewDesignSelect));
        EXPECT_EQ(mode(), Control::kModeSelect);
    }
}

} // namespace ebyctltest
