// The embroidery sub-application on the real UI thread, brought up as the main application does:
// its objects (none before create, the same ones for its whole life), the start of its run mode
// (the test design for the test-pattern sub-mode, the user's designs only while no device is
// open), the setup opening and closing over it, and the window adapter that hands its objects to
// the screens: the same objects, one add-design stack, new per-widget objects, the sideways
// swipe's edges and the sub-application's own parameters.
#include "ui/UICEby/CUICEbyApp.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUIActionEbySelectHoop.h"
#include "ui/UICEby/CUIActionEbyTransformDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelDesignStack.h"
#include "ui/UICEby/CUICEbyModelDesignStackAdd.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICEby/CUICEbyModelSecuritySelected.h"
#include "ui/UICEby/CUICEbyWinMain.h"
#include "ui/UICEby/tests/EbyAppTestSupport.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/tests/UifTestWidget.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using ebyapptest::LeastEbyApp;

// The window adapter with a window of nothing.
class EbyAppWindow : public UICEby::CUICEbyWinMain {
public:
    using CUICEbyWinMain::CUICEbyWinMain;
    void close() override {}
};

// Counts its runs and the widget it ran with.
class EbyAppCountingAction : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget* sender) override
    {
        ++runs;
        // Kept so that the swipe test can check that the swiped widget is passed on.
        last = sender;
    }
    int runs = 0;
    UIF::CUIFWidget* last = nullptr;
};

// Brings a bare sub-application up and down in the main application's order. A test may stop
// before bringUp; the up flag then tells TearDown to skip the shutdown steps and just delete the
// object.
class EbyApp : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The fixture keeps this pointer to script and read the devices but does not delete it
        // itself; deleteInstance in TearDown ends it.
        devices = new uicstptest::StpDevices;
        SDDI::IDeviceMGR::setInstance(devices);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        // Work still queued on the default thread is run off before the sub-application is made.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([this] {
            // The manager is in place before the sub-application is constructed, and TearDown
            // destroys it only after the sub-application is deleted.
            UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
            app = new LeastEbyApp(nullptr);
        }));
    }
    void TearDown() override
    {
        // The shutdown mirrors bringUp: deInitialize undoes initialize, and terminate follows once
        // the queued work is done. The empty token handle means that nobody waits for a
        // confirmation; settle does the waiting instead.
        if (up) {
            app->deInitialize(UICI::CUIConfirmationTokenHandle());
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { app->terminate(); }));
            EXPECT_TRUE(settle());
        }
        EXPECT_TRUE(onUi([this] {
            delete app;
            UEPI::IUepMGR::destroyInstance();
        }));
        EXPECT_TRUE(settle());
        // The exception manager is withdrawn in the reverse order of SetUp, and only after the
        // sub-application is gone.
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        SDDI::IDeviceMGR::deleteInstance();
        ModelFixture::TearDown();
    }
    // create (unless made already), the relations, the UI thread, initialise and start, as the
    // main application does.
    void bringUp(bool made = false)
    {
        bool ok = false;
        // The steps are chained, so a failed one stops those after it. With made set, create() is
        // skipped, since the caller has already run it.
        ASSERT_TRUE(onUi([&] { ok = (made || app->create()) && app->resolveRelations() && app->startOnThread(ui); }));
        ASSERT_TRUE(ok);
        // Set as soon as the thread is started and before initialize, so a failure further down
        // still gets the full shutdown in TearDown.
        up = true;
        // The token points to this local probe, so the confirmation has to arrive before the
        // function ends. The count of 1 after settle shows that it came, and came once.
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
        // Drops the device requests made while starting up, so a test sees just those that it
        // causes itself.
        devices->take();
    }
    void startRunMode(std::int32_t subMode)
    {
        ASSERT_TRUE(onUi([&] {
            // The mode and sub-mode are stored first, so that code run by onStartRunMode finds
            // them already set if it asks the sub-application.
            app->setRunMode(1);
            app->setSubMode(subMode);
            app->onStartRunMode(1, subMode);
        }));
        ASSERT_TRUE(settle());
    }
    float setupOpen()
    {
        // The value -1 is neither open (1) nor closed (0), so a read that did not take place
        // cannot pass for either state.
        float value = -1.0F;
        EXPECT_TRUE(onUi([&] { value = app->getSetupOpenModel()->getValue(); }));
        return value;
    }
    // Every accessor's answer, in the order of the table of objects.
    std::vector<const void*> objects()
    {
        // The addresses are kept as plain pointers for comparison only. The order is fixed, so two
        // lists from this function can be compared entry by entry.
        std::vector<const void*> all;
        EXPECT_TRUE(onUi([&] {
            LeastEbyApp& a = *app;
            all = {a.getCombinedDesign(),
                   a.getThreadBrand(),
                   a.getModelHoop(),
                   a.getStorageDeviceCatalog(),
                   a.getDrawer(),
                   a.getEndlessEby(),
                   a.getControl(),
                   a.getModelIncrementKnobActions(),
                   a.getActionOK(),
                   a.getActionEscape(),
                   a.getActionEditDesign(),
                   a.getActionNewDesign(),
                   a.getActionAddDesign(),
                   a.getActionEndlessFillHoop(),
                   a.getActionCheckDesignOutline(),
                   a.getActionCheckDesignTopLeft(),
                   a.getActionCheckDesignTopRight(),
                   a.getActionCheckDesignBottomLeft(),
                   a.getActionCheckDesignBottomRight(),
                   a.getActionCheckDesignCenter(),
                   a.getActionStitchOut(),
                   a.getActionSelectDesignByNumber(),
                   a.getActionSkipStitches(),
                   a.getActionGoToUserStitch(),
                   a.getActionUndoSkipStitches(),
                   a.getActionMoveHoopToThreadingPosition(),
                   a.getActionAdjustThreadTension(),
                   a.getActionSaveDesign(),
                   a.getActionDeleteDesign(),
                   a.getActionChangeThreadBrand(),
                   a.getActionChangeStitchSettings(),
                   a.getActionSelectHoop(),
                   a.getVFMActionDelegator(),
                   a.getModeActionFactory(),
                   a.getSaveRestoreParams(),
                   a.getActionCalibrate(),
                   a.getSetupOpenModel()};
        }));
        return all;
    }

    uicstptest::StpDevices* devices = nullptr;
    uicutiltest::CatalogExceptions exceptions;
    // A device the catalog may hold until the sub-application ends.
    uicutiltest::CatalogFakeDevice held{"Held"};
    LeastEbyApp* app = nullptr;
    // True once bringUp has got the sub-application created and onto its thread.
    bool up = false;
};

TEST_F(EbyApp, TheObjectsAreNoneBeforeCreateAndTheSameOnesForTheWholeLife)
{
    const std::vector<const void*> before = objects();
    // Without this check an empty list would pass the loop below with nothing looked at.
    ASSERT_EQ(before.size(), 37U);
    for (const void* object : before) {
        EXPECT_EQ(object, nullptr);
    }
    bringUp();
    const std::vector<const void*> made = objects();
    // The set drops duplicates, but a single null would still count as one of the 37, so nulls are
    // counted separately on the next line.
    EXPECT_EQ(std::set<const void*>(made.begin(), made.end()).size(), 37U) << "37 distinct objects";
    EXPECT_EQ(std::count(made.begin(), made.end(), nullptr), 0);
    ASSERT_TRUE(onUi([&] {
        // The container holds as many things as there are accessors in the list, so an object
        // added to the sub-application changes the number here and in both checks above.
        EXPECT_EQ(app->getThingContainer()->getThingCount(), 37U) << "each one a thing of the sub-application";
        EXPECT_EQ(app->getSetupOpenModel()->getMaximum(), 1.0F);
        EXPECT_EQ(app->getControl()->getCombinedDesign(), app->getCombinedDesign());
        EXPECT_EQ(app->getControl()->getDrawer(), app->getDrawer());
    }));
    startRunMode(0);
    // Equal lists mean that starting the run mode has not made any of the objects anew.
    EXPECT_EQ(objects(), made);
}

TEST_F(EbyApp, WithoutAMessageBusItsActionsFailTheRelationStep)
{
    // The objects are created while the bus is still there, so the failure below belongs to the
    // relation step alone.
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(app->create()); }));
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    // Starts as true, so the check for false passes only if the call really answered false.
    bool resolved = true;
    ASSERT_TRUE(onUi([&] { resolved = app->resolveRelations(); }));
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
    EXPECT_FALSE(resolved);
    // With the bus back it comes up (and goes down in order).
    bringUp(true);
}

TEST_F(EbyApp, TheRunModeStartsOnTheTestDesignOrOnTheUsersDesignsWhileNoDeviceIsOpen)
{
    bringUp();
    struct Case {
        const char* name;
        std::int32_t subMode;
        bool deviceOpen;
        std::vector<std::string> asked;
    };
    // Sub-mode 124 asks for the test designs whether or not a device is open. In sub-mode 0 an
    // open device is kept and nothing is asked for, hence the empty list in the last row.
    const Case cases[] = {
        {"test pattern", 124, false, {UICEby::CUICEbyControl::kTestDesigns}},
        {"test pattern with a device open", 124, true, {UICEby::CUICEbyControl::kTestDesigns}},
        {"user embroidery", 125, false, {UICEby::CUICEbyControl::kUserDesigns}},
        {"plain, no device", 0, false, {UICEby::CUICEbyControl::kUserDesigns}},
        {"plain, a device open", 0, true, {}},
    };
    // From here on the name "Held" is answered with a device, while "Nobody" still is not.
    devices->know(&held);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(onUi([&] {
            UICUtil::CUIStorageDeviceCatalog* catalog = app->getStorageDeviceCatalog();
            // A device that the catalog holds, or a name that no device answers.
            catalog->openDevice(c.deviceOpen ? "Held" : "Nobody", PARI::ParameterConstPtr(), true);
            // The model is set to open beforehand, so the 0 read at the end of each case shows
            // that the start of the run mode closed it.
            app->getSetupOpenModel()->setValue(1.0F);
        }));
        ASSERT_TRUE(settle());
        // Opening the device above is itself a request, so it is dropped before the one under
        // test.
        devices->take();
        // Confirms the starting condition; without it a device that failed to open would turn the
        // last case into the one before it.
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(app->getStorageDeviceCatalog()->getDevice() != nullptr, c.deviceOpen); }));
        startRunMode(c.subMode);
        EXPECT_EQ(devices->take(), c.asked);
        EXPECT_EQ(setupOpen(), 0.0F);
    }
}

TEST_F(EbyApp, TheSetupOverTheEmbroideryIsShownAndLeavingItReopensTheDevice)
{
    bringUp();
    startRunMode(0);
    // Starting the run mode without a device has asked for the user's designs; that request is
    // dropped so that the one found after exitSetup must be new.
    devices->take();
    app->enterSetup();
    ASSERT_TRUE(settle());
    EXPECT_EQ(setupOpen(), 1.0F);
    app->exitSetup();
    ASSERT_TRUE(settle());
    EXPECT_EQ(setupOpen(), 0.0F);
    EXPECT_EQ(devices->take(), std::vector<std::string>{UICEby::CUICEbyControl::kUserDesigns})
        << "the device it held, asked for again by name";

    // A mode change is confirmed at once.
    uicitest::ConfirmProbe step;
    // The token is made on the UI thread and points to the local probe, which settle below lets it
    // reach before the test goes on.
    ASSERT_TRUE(onUi(
        [&] { app->onPrepareModeChange(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step))); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(step.done.load(), 1);
    // The hoop-selection action asks the sub-application.
    ASSERT_TRUE(onUi([&] {
        app->getActionSelectHoop()->run(nullptr);
        EXPECT_EQ(app->hoopSelections, 1);
    }));
}

TEST_F(EbyApp, TheWindowAdapterHandsOutTheSubApplicationsObjects)
{
    bringUp();
    ASSERT_TRUE(onUi([&] {
        // The adapter lives only within this job on the UI thread and gets its objects from the
        // sub-application, so it needs one that has been created.
        EbyAppWindow window(app);
        // Both sides of a pair come from accessors, one of the window and one of the
        // sub-application or its controller. A failure names the pair by its position, counted
        // from 0.
        const std::vector<std::pair<const void*, const void*>> same = {
            {window.getActionAddDesign(), app->getActionAddDesign()},
            {window.getActionCalibrate(), app->getActionCalibrate()},
            {window.getActionGoToUserStitch(), app->getActionGoToUserStitch()},
            {window.getActionSelectHoop(), app->getActionSelectHoop()},
            {window.getActionStitchOut(), app->getActionStitchOut()},
            {window.getActionUndoSkipStitches(), app->getActionUndoSkipStitches()},
            {window.getModeActionFactory(), app->getModeActionFactory()},
            {window.getSaveRestoreParams(), app->getSaveRestoreParams()},
            {window.getCombinedDesign(), app->getCombinedDesign()},
            {window.getControl(), app->getControl()},
            {window.getDrawer(), app->getDrawer()},
            {window.getEndlessEby(), app->getEndlessEby()},
            {window.getModelHoop(), app->getModelHoop()},
            {window.getModelIncrementKnobActions(), app->getModelIncrementKnobActions()},
            {window.getSetupOpenModel(), app->getSetupOpenModel()},
            {window.getStorageDeviceCatalog(), app->getStorageDeviceCatalog()},
            {window.getThreadBrand(), app->getThreadBrand()},
            {window.getVFMActionDelegator(), app->getVFMActionDelegator()},
            {window.getModelText(), app->getControl()->getModelText()},
        };
        for (std::size_t i = 0; i < same.size(); ++i) {
            EXPECT_EQ(same[i].first, same[i].second) << "accessor " << i;
        }
        // The screens find objects by the accessor's name. The cast gives the address of the same
        // base that lookup returns, which may differ from the action's own address; an unknown
        // name gives null.
        EXPECT_EQ(window.lookup("getActionStitchOut"),
                  static_cast<UIF::IUIFReferenceCounted*>(app->getActionStitchOut()));
        EXPECT_EQ(window.lookup("getActionNotThere"), nullptr);

        // The sub-application's own parameter service answers, not the window's. Nothing binds
        // them here: the test holds them for a moment, and letting go ends them.
        UICI::CUIParamAdapter* shared = window.getParamAdapter(44);
        UICI::CUIParamAdapter* own = window.getParameters()->getParamAdapter(44);
        shared->addRef();
        own->addRef();
        // Asked for while the references are held, so the same pointer means the same living
        // adapter. The name form "param:44" leads to it as well.
        EXPECT_EQ(app->getParameters()->getParamAdapter(44), shared);
        EXPECT_EQ(window.lookup("param:44"), static_cast<UIF::IUIFReferenceCounted*>(shared));
        // The window has a parameter service of its own that also answers for 44, so the two must
        // be told apart.
        EXPECT_NE(own, shared);
        own->release();
        shared->release();

        // One add-design stack; a new design stack, security model and actions on each request.
        UICEby::CUICEbyModelDesignStackAdd* add = window.getModelDesignStackAdd();
        // The reference keeps the stack alive across the second request, so equal pointers cannot
        // come from a new object placed at the same address.
        add->addRef();
        EXPECT_EQ(window.getModelDesignStackAdd(), add);
        add->release();
        // What the create functions return belongs to the caller, so the test deletes these
        // objects through unique_ptr. Both stacks exist at once, which makes the comparison of
        // their addresses meaningful.
        std::unique_ptr<UICEby::CUICEbyModelDesignStack> first(window.createModelDesignStack());
        std::unique_ptr<UICEby::CUICEbyModelDesignStack> second(window.createModelDesignStack());
        EXPECT_NE(first.get(), second.get());
        std::unique_ptr<UICEby::CUICEbyModelSecuritySelected> security(window.createModelSecuritySelected());
        EXPECT_NE(security, nullptr);
        std::unique_ptr<UICEby::CUIActionEbyTransformDesign> transform(window.createActionTransformDesign(5));
        EXPECT_EQ(transform->getKind(), 5);
        std::unique_ptr<UIF::IUIFActionCB> setMode(window.createActionSetMode(2));
        // The function answers with the general action type, so the mode that was passed in can be
        // read only through the cast.
        EXPECT_EQ(dynamic_cast<UICEby::CUICEbyControl::CActionSetMode*>(setMode.get())->getMode(), 2);
        std::unique_ptr<UICEby::CUICEbyWinMain::CActionGestureDelete> gesture(window.createActionGestureDelete());
        EXPECT_NE(gesture, nullptr);
    }));
}

TEST_F(EbyApp, ASwipeDeletesOnlyWhenItEndsSidewaysOutsideTheWidget)
{
    ASSERT_TRUE(onUi([&] {
        auto* action = new EbyAppCountingAction;
        // The test's own reference, given back by the release at the end. It keeps the action
        // alive when the gesture lets go of its reference.
        action->addRef();
        auto widgetOwner = std::make_unique<uiftest::TestWidget>(100, 50, 100, 100);
        UIF::CUIFWidget& widget = *widgetOwner;
        const GkRectangle& rect = widget.RealRect();
        struct Case {
            const char* name;
            std::int16_t x;
            std::int16_t y;
            int runs;
        };
        // The edges belong to the widget: a swipe that ends at rect.left or rect.right does
        // nothing, and one pixel further out it runs the action. The height does not matter, so
        // ending 20 pixels above or below does nothing while x stays at 150, within the width.
        const Case cases[] = {
            {"on the left edge", static_cast<std::int16_t>(rect.left), 100, 0},
            {"on the right edge", static_cast<std::int16_t>(rect.right), 100, 0},
            {"one pixel left", static_cast<std::int16_t>(rect.left - 1), 100, 1},
            {"one pixel right", static_cast<std::int16_t>(rect.right + 1), 100, 1},
            {"above, within the width", 150, static_cast<std::int16_t>(rect.top - 20), 0},
            {"below, within the width", 150, static_cast<std::int16_t>(rect.bottom + 20), 0},
            {"inside", 150, 100, 0},
        };
        {
            // The gesture has a scope of its own, so that it is destroyed before the last
            // reference count is checked.
            UICEby::CUICEbyWinMain::CActionGestureDelete gesture(action);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                // Reset for each case, so a run in one case is not counted in the next.
                action->runs = 0;
                gesture.run(&widget, c.x, c.y);
                EXPECT_EQ(action->runs, c.runs);
                if (c.runs > 0) {
                    EXPECT_EQ(action->last, &widget);
                }
            }
            // One reference is the test's and one is the gesture's; running the cases has not
            // added or dropped any.
            EXPECT_EQ(action->getCount(), 2) << "the gesture holds one reference";
        }
        EXPECT_EQ(action->getCount(), 1) << "and lets it go";
        action->release();
    }));
}

} // namespace
