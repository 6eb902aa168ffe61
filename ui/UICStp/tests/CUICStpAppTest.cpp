// The setup sub-application's generic part on the real UI thread: what it creates as things of its
// own, and how the start of its run mode prepares the page and sub-page models, resets the
// service models and, for a factory reset, opens the catalogs it deletes from (the embroidery
// ones only with an embroidery subsystem).
#include "ui/UICStp/CUICStpApp.h"

#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICStp/CUIActionStpDeletePersonalSewingProgram.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uicstptest::SetupApp;
using uicstptest::StpObserver;

TEST_F(SetupApp, CreatesEveryObjectAsAThingWithTheModelsInTheirRanges)
{
    ASSERT_TRUE(onUi([this] {
        const void* created[] = {
            app->getActionApplyAndSave(),
            app->getActionEbyCalibrate(),
            app->getActionClearSettings(),
            app->getActionAlterParameterFactory(),
            app->getActionDeletePersonalSewingProgram(),
            app->getActionInvokeSYMModeFactory(),
            app->getActionSaveRestoreParams(),
            app->getModelStartStop(),
            app->getModelState(),
            app->getActionDelegator(),
            app->getCatalogDesign(),
            app->getCatalogEbyCard(),
            app->getModelPage(),
            app->getModelResetToFactory(),
            app->getModelSubPage(),
            app->getCatalogCombination(),
            app->getCatalogPersonal(),
        };
        for (const void* object : created) {
            EXPECT_NE(object, nullptr);
        }
        EXPECT_EQ(app->getThingContainer()->getThingCount(), std::size(created));
        EXPECT_EQ(app->getModelPage()->getMaximum(), 1.0F);
        EXPECT_EQ(app->getModelSubPage()->getMaximum(), 2.0F);
        EXPECT_EQ(app->getModelResetToFactory()->getScope(), 12);
        // The reset tells the deletion its scope.
        EXPECT_EQ(app->getActionDeletePersonalSewingProgram()->getScope(), 12);
        app->getModelResetToFactory()->setValue(1.0F);
        EXPECT_EQ(app->getActionDeletePersonalSewingProgram()->getScope(), 4);
        EXPECT_STREQ(app->getHandlerName(), "UISubAppSetup");
    }));
}

TEST_F(SetupApp, TheRunModeStartChoosesTheSubPageResetsTheTestModelsAndOpensTheCatalogsOfAFactoryReset)
{
    struct Case {
        const char* what;
        std::int32_t subMode;
        bool embroideryRegistered;
        float subPage;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"home", 153, false, 2.0F, {}},
        {"restoring the user settings", 22, false, 1.0F, {}},
        {"any other sub-mode", 0, false, 0.0F, {}},
        {"factory reset without embroidery", 99, false, 0.0F, {"MyCombination", "Personal"}},
        {"factory reset with embroidery", 99, true, 0.0F, {"MyCombination", "Personal", "MyDesign", "EBY_PC_CARD"}},
    };
    StpObserver state;
    StpObserver startStop;
    ASSERT_TRUE(onUi([&] {
        app->getModelState()->addObserver(&state);
        app->getModelStartStop()->addObserver(&startStop);
    }));
    int starts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.embroideryRegistered) {
            THM::CThreadMGR::instance()->registerThreadOwner(&embroidery);
            SYM::CSystemMGR::instance()->registerSubSystem(&embroidery);
            ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        }
        float page = -1.0F;
        float subPage = -1.0F;
        ASSERT_TRUE(onUi([&] {
            app->getModelPage()->setValue(1.0F);
            app->getModelSubPage()->setValue(1.5F);
            app->onStartRunMode(3, c.subMode);
            page = app->getModelPage()->getValue();
            subPage = app->getModelSubPage()->getValue();
        }));
        ++starts;
        ASSERT_TRUE(settle());
        EXPECT_EQ(page, 0.0F);
        EXPECT_EQ(subPage, c.subPage);
        EXPECT_EQ(devices->take(), c.opened);
        EXPECT_EQ(state.changes, starts);
        EXPECT_EQ(startStop.changes, starts);
    }
    ASSERT_TRUE(onUi([&] {
        app->getModelState()->removeObserver(&state);
        app->getModelStartStop()->removeObserver(&startStop);
    }));
    THM::CThreadMGR::instance()->unregisterThreadOwner(&embroidery);
}

} // namespace
