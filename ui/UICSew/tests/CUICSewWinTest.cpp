// The sewing window adapter over a sewing sub-application on the real UI thread: the objects it
// hands the screens' builder by accessor and by name, the parameter adapters it shares with every
// sewing screen, and the swipe that removes a pattern only once the pen has left its row sideways.
// The last test is the whole chain: a sub-application with the real controller, a fake sewing
// side and the factory advice catalogue, a window on it, and a swipe off a combination row.
#include "ui/UICSew/tests/SewAppTestSupport.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"
#include "ui/UICSew/CUICSewModelSecuritySelected.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewVentoriaModels.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using sewapptest::SewAppFixture;
using sewapptest::TestSewWin;
using UICSew::CUICSewWin;

// Counts its runs and notes the widget it was run for.
class SewWinCountingAction : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget* sender) override
    {
        ++runs;
        lastSender = sender;
    }
    int runs = 0;
    UIF::CUIFWidget* lastSender = nullptr;
};

class SewWinGesture : public uicsewtest::SewFixture {};

TEST_F(SewWinGesture, RunsOnlyForAReleaseBesideTheWidgetTheEdgesBelongToIt)
{
    ASSERT_TRUE(onUi([&] {
        auto* action = new SewWinCountingAction;
        action->addRef();
        auto* gesture = new CUICSewWin::CActionGestureDelete(action);
        gesture->addRef();
        auto* row = new UIF::CUIFPanel(10, 20, 100, 30, 0, 0);
        kit->Manager().Add(row, false);
        const GkRectangle rect = row->RealRect();
        ASSERT_EQ(rect.Width(), 100);
        struct Case {
            const char* what;
            std::int16_t x;
            int runs;
        };
        const Case cases[] = {
            {"on the right edge", rect.right, 0},
            {"one pixel right of it", static_cast<std::int16_t>(rect.right + 1), 1},
            {"on the left edge", rect.left, 0},
            {"one pixel left of it", static_cast<std::int16_t>(rect.left - 1), 1},
            {"inside", static_cast<std::int16_t>(rect.left + 50), 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            action->runs = 0;
            // Far above or below the row counts only by x.
            gesture->run(row, c.x, static_cast<std::int16_t>(rect.bottom + 40));
            EXPECT_EQ(action->runs, c.runs);
        }
        EXPECT_EQ(action->lastSender, row);
        // A move of the pen, even far beside the row, removes nothing.
        action->runs = 0;
        gesture->run(row, UIF::CUIFPenPosition(60, 0, rect.right + 60, rect.top, true));
        EXPECT_EQ(action->runs, 0);
        kit->Manager().Remove(row, false);
        delete row;
        gesture->release();
        action->release();
    }));
}

TEST_F(SewAppFixture, TheWindowNamesEveryBindableObjectAndSharesTheSubApplicationsParameterAdapters)
{
    bringAppUp();
    ASSERT_TRUE(onUi([&] {
        TestSewWin win(app);
        TestSewWin other(app);
        UICSew::CUICSewControl* control = app->getControl();
        struct Case {
            const char* name;
            const UIF::IUIFReferenceCounted* object;
        };
        const Case cases[] = {
            {"getActionAddPatternToPersonalProgram", app->getActionAddPatternToPersonalProgram()},
            {"getActionEscape", app->getActionEscape()},
            {"getActionModeDeleteCombination", app->getActionModeDeleteCombination()},
            {"getActionModeLoadNewCombination", app->getActionModeLoadNewCombination()},
            {"getActionModeOverwriteCombination", app->getActionModeOverwriteCombination()},
            {"getActionParamApplyAndSave", app->getActionParamApplyAndSave()},
            {"getActionParamRevertAndSave", app->getActionParamRevertAndSave()},
            {"getActionRemoveAllPatterns", app->getActionRemoveAllPatterns()},
            {"getActionRemovePattern", app->getActionRemovePattern()},
            {"getActionRemovePatternFromPersonalProgram", app->getActionRemovePatternFromPersonalProgram()},
            {"getActionResetStitchSettings", app->getActionResetStitchSettings()},
            {"getActionRewindToStart", app->getActionRewindToStart()},
            {"getActionSaveStitchSettings", app->getActionSaveStitchSettings()},
            {"getActionClearStitchSettings", app->getActionClearStitchSettings()},
            {"getActionShowVentoria", app->getActionShowVentoria()},
            {"getCatalogMyCombination", control->getCatalogMyCombination()},
            {"getCatalogPersonal", control->getCatalogPersonal()},
            {"getCatalogCategory", control->getCatalogCategory()},
            {"getModelFileAction", control->getModelFileAction()},
            {"getModelHasLengthControlFeature", app->getModelHasLengthControlFeature()},
            {"getModelIsCombiModified", control->getModelIsCombiModified()},
            {"getModelIsManualSegmentFeatureActive", app->getModelIsManualSegmentFeatureActive()},
            {"getModelIsPersonalStitchSelected", control->getModelIsPersonalStitchSelected()},
            {"getModelValue", app->getModelValue()},
            {"getModelPatternSelectionType", control->getModelPatternSelectionType()},
            {"getModelPositionAtCombiBegin", app->getModelPositionAtCombiBegin()},
            {"getModelPresserFootWarning", app->getModelPresserFootWarning()},
            {"getModelRecommendedPresserFootAlert", UICSew::CUICSewModelRecommendedPresserFootAlert::getInstance()},
            {"getModelSYMRunMode", app->getModelSYMRunMode()},
            {"getModelSYMSubMode", app->getModelSYMSubMode()},
            {"getModelStitchLength", app->getModelStitchLength()},
            {"getStitchSnapshotCombination",
             static_cast<UIF::CUIFValueModel*>(control->getStitchSnapshotCombination())},
            {"getModelStitchWidth", app->getModelStitchWidth()},
            {"getModelText", static_cast<UIF::CUIFPresentationModel*>(control->getModelText())},
            {"getVentoria", static_cast<UIF::CUIFValueModel*>(app->getVentoria())},
            {"getCloseAction", win.getCloseAction()},
            {"param:213", app->getParameters()->getParamAdapter(213)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_NE(c.object, nullptr);
            EXPECT_EQ(win.lookup(c.name), c.object);
        }
        // The single alert is the widgets' to keep: the last reference ends it.
        UIF::IUIFReferenceCounted* alert = win.lookup("getModelRecommendedPresserFootAlert");
        alert->addRef();
        alert->release();
        // Every window of the sub-application answers the same adapter, not one of its own. Nothing
        // binds them here: the test holds them for a moment, and letting go ends them.
        UICI::CUIParamAdapter* shared = win.getParamAdapter(213);
        UICI::CUIParamAdapter* own = win.getParameters()->getParamAdapter(213);
        shared->addRef();
        own->addRef();
        EXPECT_EQ(other.lookup("param:213"), shared);
        EXPECT_EQ(other.getParamAdapter(213), shared);
        EXPECT_NE(own, shared);
        own->release();
        shared->release();

        // New objects for each request.
        for (const char* name : {"createActionGestureDelete", "createModelSecuritySelected"}) {
            SCOPED_TRACE(name);
            UIF::IUIFReferenceCounted* first = win.lookup(name);
            UIF::IUIFReferenceCounted* second = win.lookup(name);
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first, second);
            first->addRef();
            first->release();
            second->addRef();
            second->release();
        }
        // What no widget binds, and what the window does not know.
        for (const char* name : {"getControl", "getVFMActionDelegator", "getActionInvokeSYMModeFactory",
                                 "getActionSaveRestoreParams", "getActionFoo", "param:x", ""}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(win.lookup(name), nullptr);
        }
    }));
}

// The chain the sewing screens run: the sub-application created and initialised with its real
// controller, a window on it, the advice catalogue read from the factory file, and a swipe off a
// combination row that asks the sewing side to remove that pattern.
TEST_F(SewAppFixture, AWindowOnTheSubApplicationReachesItsObjectsTheAdviceAndRemovesASwipedPattern)
{
    combinationMode(true);
    bringAppUp();
    std::unique_ptr<TestSewWin> win;
    ASSERT_TRUE(onUi([&] {
        win = std::make_unique<TestSewWin>(app);
        const std::vector<const void*> objects = sewapptest::sewAppObjects(*app);
        EXPECT_EQ(sewapptest::sewWinObjects(*win), objects);
        for (const void* object : objects) {
            EXPECT_NE(object, nullptr);
        }
    }));

    std::vector<std::string> fabrics;
    ASSERT_TRUE(onUi([&] {
        UICSew::CUICSewVentoria* advice = win->getVentoria();
        EXPECT_EQ(advice->getMaximum(), 4.0F);
        for (UICSew::CUICSewVentoria::CFabric* fabric : advice->getFabrics()) {
            fabrics.push_back(fabric->getLabel());
        }
    }));
    EXPECT_EQ(fabrics, (std::vector<std::string>{"Cotton", "Jersey", "Denim", "Linen", "Felt"}));

    // Three patterns, the second selected; its row is an action button of the combination list.
    ASSERT_TRUE(onUi([&] { sewing.sendStitches(3); }));
    ASSERT_TRUE(until([&] { return win->getStitchSnapshotCombination()->getMaximum() == 2.0F; }));
    sewing.take();
    UIF::CUIFActionButton* row = nullptr;
    ASSERT_TRUE(onUi([&] {
        win->getStitchSnapshotCombination()->setValue(1.0F);
        row = new UIF::CUIFActionButton(40, 100, 200, 30, 0, 0);
        row->addPenUpCB(win->createActionGestureDelete());
        kit->Manager().Add(row, false);
    }));
    const auto pen = [&](std::uint16_t type, std::int16_t x) {
        ASSERT_TRUE(onUi([&] {
            GkMessage message(type);
            message.x = x;
            message.y = 110;
            kit->Queue().Push(message);
            EXPECT_EQ(kit->Manager().Execute(), GkMessage::kTerminate);
        }));
    };
    // A touch that ends inside the row removes nothing.
    pen(GkMessage::kPointerDown, 60);
    pen(GkMessage::kPointerMove, 200);
    pen(GkMessage::kPointerUp, 200);
    drainDevices();
    EXPECT_TRUE(sewing.take().empty());
    // Swiped out to the right: the selected pattern goes.
    pen(GkMessage::kPointerDown, 60);
    pen(GkMessage::kPointerMove, 300);
    pen(GkMessage::kPointerUp, 300);
    const std::vector<sewctltest::SewRequest> got = expectRequests({28});
    EXPECT_EQ(got.at(0).index, 1);
    ASSERT_TRUE(until([&] { return win->getStitchSnapshotCombination()->getMaximum() == 1.0F; }));

    ASSERT_TRUE(onUi([&] {
        kit->Manager().Remove(row, false);
        delete row;
        win.reset();
    }));
}

} // namespace
