#pragma once
// For the tests of the sewing sub-application base: a product part on it that passes its steps on
// to the things as the product's sub-applications do, brought up on the real UI thread with its
// real controller over the internal drive's catalogues of a fresh machine root (the factory data
// set, the advice catalogue among it) and a fake sewing side, and down again; and a window on it.
#include "ui/UICSew/CUICSewApp.h"
#include "ui/UICSew/CUICSewWin.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUIActionSewAddPatternToPersonalProgram.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUIActionSewModeDeleteCombination.h"
#include "ui/UICSew/CUIActionSewModeLoadNewCombination.h"
#include "ui/UICSew/CUIActionSewModeOverwriteCombination.h"
#include "ui/UICSew/CUIActionSewRemoveAllPatterns.h"
#include "ui/UICSew/CUIActionSewRemovePattern.h"
#include "ui/UICSew/CUIActionSewRemovePatternFromPersonalProgram.h"
#include "ui/UICSew/CUIActionSewResetStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewSaveStitchSettings.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICSew/CUICSewModelPresserFootWarning.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamRevertAndSave.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

#include <gtest/gtest.h>

#include <vector>

namespace sewapptest {

// Every object the sub-application hands out, in the order of its accessors.
inline std::vector<const void*> sewAppObjects(const UICSew::CUICSewApp& app)
{
    return {
        app.getActionInvokeSYMModeFactory(),
        app.getActionParamApplyAndSave(),
        app.getActionParamRevertAndSave(),
        app.getActionSaveRestoreParams(),
        app.getActionAddPatternToPersonalProgram(),
        app.getActionClearStitchSettings(),
        app.getActionEscape(),
        app.getActionModeDeleteCombination(),
        app.getActionModeLoadNewCombination(),
        app.getActionModeOverwriteCombination(),
        app.getActionRemoveAllPatterns(),
        app.getActionRemovePattern(),
        app.getActionRemovePatternFromPersonalProgram(),
        app.getActionResetStitchSettings(),
        app.getActionRewindToStart(),
        app.getActionSaveStitchSettings(),
        app.getActionShowVentoria(),
        app.getControl(),
        app.getVentoria(),
        app.getModelHasLengthControlFeature(),
        app.getModelIsManualSegmentFeatureActive(),
        app.getModelPositionAtCombiBegin(),
        app.getModelPresserFootWarning(),
        app.getModelStitchLength(),
        app.getModelStitchWidth(),
        app.getModelSYMRunMode(),
        app.getModelSYMSubMode(),
        app.getVFMActionDelegator(),
        app.getModelValue(),
    };
}

// The same objects through the window's accessors.
inline std::vector<const void*> sewWinObjects(const UICSew::CUICSewWin& win)
{
    return {
        win.getActionInvokeSYMModeFactory(),
        win.getActionParamApplyAndSave(),
        win.getActionParamRevertAndSave(),
        win.getActionSaveRestoreParams(),
        win.getActionAddPatternToPersonalProgram(),
        win.getActionClearStitchSettings(),
        win.getActionEscape(),
        win.getActionModeDeleteCombination(),
        win.getActionModeLoadNewCombination(),
        win.getActionModeOverwriteCombination(),
        win.getActionRemoveAllPatterns(),
        win.getActionRemovePattern(),
        win.getActionRemovePatternFromPersonalProgram(),
        win.getActionResetStitchSettings(),
        win.getActionRewindToStart(),
        win.getActionSaveStitchSettings(),
        win.getActionShowVentoria(),
        win.getControl(),
        win.getVentoria(),
        win.getModelHasLengthControlFeature(),
        win.getModelIsManualSegmentFeatureActive(),
        win.getModelPositionAtCombiBegin(),
        win.getModelPresserFootWarning(),
        win.getModelStitchLength(),
        win.getModelStitchWidth(),
        win.getModelSYMRunMode(),
        win.getModelSYMSubMode(),
        win.getVFMActionDelegator(),
        win.getModelValue(),
    };
}

// The product's part: create makes the base's objects and creates them, the steps run the base's
// own work and then pass the handle on to the things.
class TestSewApp : public UICSew::CUICSewApp {
public:
    TestSewApp() : CUICSewApp(nullptr) {}
    bool create() override { return CUICSewApp::create() && getThingContainer()->create(); }
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        CUICSewApp::onInitialize(handle);
        getThingContainer()->initialize(handle);
    }
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        CUICSewApp::onDeInitialize(handle);
        getThingContainer()->deInitialize(handle);
    }
};

// A generated sewing window without widgets.
class TestSewWin : public UICSew::CUICSewWin {
public:
    using CUICSewWin::CUICSewWin;
    void close() override {}
};

class SewAppFixture : public sewctltest::SewControlFixture {
protected:
    void TearDown() override
    {
        if (app != nullptr) {
            bringAppDown();
        }
        sewctltest::SewControlFixture::TearDown();
    }

    // Made, created, started and initialised on the UI thread as the main application does;
    // waits until the controller's fixed catalogs show their devices.
    void bringAppUp()
    {
        ASSERT_TRUE(onUi([&] {
            app = new TestSewApp;
            ASSERT_TRUE(app->create());
            ASSERT_TRUE(app->resolveRelations());
            ASSERT_TRUE(app->startOnThread(ui));
        }));
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
        sewControl = app->getControl();
        ASSERT_TRUE(until([&] {
            for (UICUtil::CUIStorageDeviceCatalog* catalog :
                 {sewControl->getCatalogPersonal(), sewControl->getCatalogMyCombination(),
                  sewControl->getCatalogPatternFamilies(), sewControl->getCatalogUtility()}) {
                if (catalog->getCurrentFolder().isNull() || std::string(catalog->getStateName()) != "idleCatalog") {
                    return false;
                }
            }
            return true;
        }));
    }
    void bringAppDown()
    {
        app->deInitialize(UICI::CUIConfirmationTokenHandle());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { app->terminate(); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { delete app; }));
        app = nullptr;
        sewControl = nullptr;
        ASSERT_TRUE(settle());
    }
    // The value of the inactive flag, read on the UI thread.
    float inactive()
    {
        float value = -1.0F;
        EXPECT_TRUE(onUi([&] { value = app->getModelValue()->getValue(); }));
        return value;
    }

    TestSewApp* app = nullptr;
    UICSew::CUICSewControl* sewControl = nullptr;
};

} // namespace sewapptest
