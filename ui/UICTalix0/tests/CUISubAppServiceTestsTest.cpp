// The service sub-application's own objects on the real UI thread with the manual tick: what it
// creates, how the start of a run mode resets the test models, stops a running script in the idle
// sub-modes and starts or stops the service sewing controller, how a test command of the bus runs
// the sub-mode's script, and how a confirmed test result brings the machine back to Service/Idle
// after 150 ms unless someone else changed the mode.
#include "ui/UICTalix0/CUISubAppService.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "framework/SYMI/RunModes.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSrc/CUICSrcModelPTStatusFactory.h"
#include "ui/UICSrc/CUICSrcModelStartStep.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICSrc/CUICSrcModelStep.h"
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICSrc/CUICSrcSensorModels.h"
#include "ui/UICSrc/CUICSrcTestModeHandler.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSrc/CUIActionSrc.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace subappserviceteststest {

using UICTalix0::CUISubAppService;

// The mode changes asked for, as "<run>,<sub>". Made and deleted on the UI thread.
class ModeChangeNotes : public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver {
public:
    void onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* message) override
    {
        heard.push_back(std::to_string(message->getRunMode()) + "," + std::to_string(message->getSubMode()));
    }
    std::vector<std::string> heard;
};

class ServiceSubAppTests : public subappkeytest::SubAppFixture {
protected:
    void SetUp() override
    {
        subappkeytest::SubAppFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("usat");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdWait::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        root->put("V/servicescriptsstandard.zip",
                  platest::makeZip({{"TestMainMotor.xml",
                                     "<?xml version=\"1.0\"?><root><CCmdComposite><Commands><Element TYPE=\"CCmdWait\">"
                                     "<TimeoutMs>600000</TimeoutMs></Element></Commands></CCmdComposite></root>"}}));
        ASSERT_TRUE(onUi([this] { modeChanges = new ModeChangeNotes; }));
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] { delete modeChanges; }));
        zips.reset();
        root.reset();
        subappkeytest::SubAppFixture::TearDown();
    }
    std::vector<std::string> takeModeChanges()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = std::exchange(modeChanges->heard, {}); }));
        return taken;
    }
    void confirm()
    {
        ASSERT_TRUE(onUi([] {
            SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender().send(
                SRCI::CMsgSRCTestUserConfirmed::eConfirmedOK);
        }));
        ASSERT_TRUE(settle());
    }
    void tickMs(std::uint32_t ms)
    {
        ticks.tick(ms / ticks.getTickMs());
        ASSERT_TRUE(settle());
    }
    void runTestCommand(std::int32_t command)
    {
        bus.sendMsg(new MSBI::CMsgSrcCommand(command));
        ASSERT_TRUE(drain(ui, 12));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    ModeChangeNotes* modeChanges = nullptr;
};

TEST_F(ServiceSubAppTests, CreatesItsObjectsInOrderWithAccessorsThatAreEmptyBefore)
{
    ASSERT_TRUE(onUi([] {
        CUISubAppService fresh(nullptr);
        EXPECT_EQ(fresh.getModelState(), nullptr);
        EXPECT_EQ(fresh.getScriptRunner(), nullptr);
        EXPECT_EQ(fresh.getModelZRLDirection(), nullptr);
        EXPECT_EQ(fresh.getSewControl(), nullptr);
    }));
    auto* service = bringUp<CUISubAppService>(2, 1);
    ASSERT_TRUE(onUi([&] {
        const void* made[] = {
            service->getTestModeHandler(),
            service->getModelState(),
            service->getModelStep(),
            service->getModelStartStop(),
            service->getModelStartStep(),
            service->getActionParamApplyAndSave(),
            service->getActionParamClearSettings(),
            service->getModelKeyStateFactory(),
            service->getModelSYMSubMode(),
            service->getModelPTStatusFactory(),
            service->getPTUserConfirmationFactory(),
            service->getVFMActionDelegator(),
            service->getActionInvokeSYMModeFactory(),
            service->getActionAlterParameterFactory(),
            service->getActionEbyCalibrate(),
            service->getSewControl(),
            service->getModelFootControlPosition(),
            service->getModelFootControlKickBack(),
            service->getActionResetToFactoryScope12(),
            service->getActionResetToFactoryScope8(),
            service->getActionResetToFactoryScope4(),
            service->getActionResetToFactoryScope16(),
            service->getModelZRLDirection(),
            service->getScriptRunner(),
        };
        for (const void* object : made) {
            EXPECT_NE(object, nullptr);
        }
        // The handler and the runner are no things; the product adds its calibration action.
        EXPECT_EQ(service->getThingContainer()->getThingCount(), std::size(made) - 2 + 1);
        EXPECT_EQ(service->getActionResetToFactoryScope12()->getScope(), 12);
        EXPECT_EQ(service->getActionResetToFactoryScope16()->getScope(), 16);
        EXPECT_EQ(service->getScriptRunner()->getCount(), 1);
        EXPECT_STREQ(service->getHandlerName(), "UISubAppService");
    }));
}

TEST_F(ServiceSubAppTests, TheRunModeStartResetsTheTestModelsAndStartsOrStopsTheSewingController)
{
    auto* service = bringUp<CUISubAppService>(2, 1);
    struct Case {
        std::int32_t subMode;
        bool sewingStarted;
    };
    for (const Case& c : {Case{20, false}, Case{1, true}, Case{21, false}, Case{22, false}, Case{27, true},
                          Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.subMode);
        bus.sendMsg(new MSBI::CMsgSrcResponse(3));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(service->getModelState()->getState(), 3);
            EXPECT_TRUE(service->getPTUserConfirmationFactory()->getModelOK()->isVisible());
        }));
        startRunMode(2, c.subMode);
        ASSERT_TRUE(onUi([&] {
            for (UICSrc::CUICSrcModelState* model :
                 {service->getModelState(), static_cast<UICSrc::CUICSrcModelState*>(service->getModelStep()),
                  static_cast<UICSrc::CUICSrcModelState*>(service->getModelStartStop()),
                  static_cast<UICSrc::CUICSrcModelState*>(service->getModelStartStep())}) {
                EXPECT_EQ(model->getState(), 0);
            }
            EXPECT_FALSE(service->getPTUserConfirmationFactory()->getModelOK()->isVisible());
            const UICI::IUIReactive* sewing = service->getSewControl();
            EXPECT_EQ(sewing->isInState(UICI::IUIReactive::kStarted), c.sewingStarted);
        }));
    }
}

// The service stitch-outs: entering their sub-mode hands the service sewing controller the
// stitch category of the test (which opens that category's stitch folder at its first stitch); a
// category it already has is not selected again, and the other sub-modes select none. After the
// settings sub-modes stopped the controller, the selection waits for its new initialisation.
TEST_F(ServiceSubAppTests, TheStitchOutSubModesSelectTheirStitchCategoryOnlyWhenItChanges)
{
    auto* service = bringUp<CUISubAppService>(2, 1);
    UICSew::CUICSewControl* sewing = nullptr;
    uicutiltest::CountingObserver selections;
    ASSERT_TRUE(onUi([&] {
        sewing = service->getSewControl();
        sewing->getModelStitchCategory()->addObserver(&selections);
    }));
    struct Case {
        const char* what;
        std::int32_t runMode;
        std::int32_t subMode;
        std::int32_t category;
        int selected; // selections the entry makes
    };
    const Case cases[] = {
        {"feed-dog balance in Service", 2, 89, 10, 1},
        {"the same sub-mode again", 2, 89, 10, 0},
        {"duration run", 2, 80, 11, 1},
        {"feed-dog balance in the production test", 4, 89, 12, 1},
        {"buttonhole stitch-out", 4, 131, 13, 1},
        {"a sub-mode without a stitch-out", 2, 27, 13, 0},
        {"a settings sub-mode stops the controller", 2, 20, UICSew::CUICSewControl::kCategoryNone, 0},
        {"duration run after the stop", 2, 80, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selections.count = 0;
        startRunMode(c.runMode, c.subMode);
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(sewing->getStitchCategory(), c.category);
            EXPECT_EQ(selections.count, c.selected);
        }));
    }
    ASSERT_TRUE(onUi([&] { sewing->getModelStitchCategory()->removeObserver(&selections); }));
}

TEST_F(ServiceSubAppTests, ATestCommandRunsTheSubModesScriptAndTheIdleSubModesStopIt)
{
    auto* service = bringUp<CUISubAppService>(2, SYMI::findSubMode("TestMainMotor"));
    runTestCommand(MSBI::CMsgSrcCommand::eStart);
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(service->getScriptRunner()->isRunning()); }));
    // Another sub-mode leaves it running; an idle one stops it.
    startRunMode(2, 27);
    ASSERT_TRUE(drain(ui, 12));
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(service->getScriptRunner()->isRunning()); }));
    startRunMode(2, 1);
    ASSERT_TRUE(drain(ui, 12));
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(service->getScriptRunner()->isRunning());
        EXPECT_EQ(service->getScriptRunner()->getStatusText(), "Test failed!");
    }));
    // In an idle sub-mode a start runs nothing.
    runTestCommand(MSBI::CMsgSrcCommand::eStart);
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(service->getScriptRunner()->isRunning()); }));
}

TEST_F(ServiceSubAppTests, AConfirmedResultReturnsToServiceIdleAfter150MsUnlessTheModeChanged)
{
    bringUp<CUISubAppService>(2, 27);
    takeModeChanges();
    // Nobody changes the mode: exactly one change to Service/Idle, 150 ms after the confirmation.
    confirm();
    tickMs(100);
    EXPECT_TRUE(takeModeChanges().empty());
    // A second confirmation does not restart the wait.
    confirm();
    tickMs(60);
    EXPECT_EQ(takeModeChanges(), std::vector<std::string>{"2,1"});
    tickMs(300);
    EXPECT_TRUE(takeModeChanges().empty());

    // Someone else changes the mode within the 150 ms: the handler leaves it alone.
    confirm();
    tickMs(50);
    ASSERT_TRUE(onUi([] { MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender().send(0, 0); }));
    ASSERT_TRUE(settle());
    tickMs(300);
    EXPECT_EQ(takeModeChanges(), std::vector<std::string>{"0,0"});
}

// Once the sub-application leaves its run mode, a confirmation (a PC may send one in any mode)
// takes the machine nowhere; starting the run mode again arms it.
TEST_F(ServiceSubAppTests, AConfirmationOutsideTheServiceRunModeChangesNothing)
{
    auto* service = bringUp<CUISubAppService>(2, 27);
    ASSERT_TRUE(onUi([&] { service->onPrepareModeChange(UICI::CUIConfirmationTokenHandle()); }));
    takeModeChanges();
    confirm();
    tickMs(300);
    EXPECT_TRUE(takeModeChanges().empty());
    ASSERT_TRUE(onUi([&] { service->onStartRunMode(2, 27); }));
    confirm();
    tickMs(200);
    EXPECT_EQ(takeModeChanges(), std::vector<std::string>{"2,1"});
}

TEST_F(ServiceSubAppTests, TheServiceWindowHandsOutTheSubApplicationsObjectsAndMakesTheRest)
{
    auto* service = bringUp<CUISubAppService>(2, 1);
    ASSERT_TRUE(onUi([&] {
        UICSrc::CUICSrcWinService* window = service->getServiceWindow();
        EXPECT_EQ(window->getModelState(), service->getModelState());
        EXPECT_EQ(window->getScriptRunner(), service->getScriptRunner());
        EXPECT_EQ(window->getActionResetToFactoryScope8(), service->getActionResetToFactoryScope8());
        EXPECT_EQ(window->getPTModelOK(), service->getPTUserConfirmationFactory()->getModelOK());
        EXPECT_EQ(window->getPTActionCancel(), service->getPTUserConfirmationFactory()->getActionCancel());
        EXPECT_EQ(window->getModelPTStatus(5), service->getModelPTStatusFactory()->getModel(5));
        EXPECT_EQ(window->getSewCatalog(), service->getSewControl()->getCatalogCategory());
        EXPECT_EQ(window->getParamAdapter(141), service->getParameters()->getParamAdapter(141));
        EXPECT_NE(window->getTraceLog(), nullptr);
        // One service-script list; a new file list and a new action on each call.
        UICUtil::CUIModelFileContainer* scripts = window->getModelServiceScripts();
        EXPECT_EQ(window->getModelServiceScripts(), scripts);
        UICUtil::CUIModelFileContainer* first = window->createModelFileList("a.zip");
        UICUtil::CUIModelFileContainer* second = window->createModelFileList("a.zip");
        EXPECT_NE(first, second);
        UICSrc::CUIActionSrcCommand* command = window->createActionSrcCommand(1);
        EXPECT_EQ(command->getArgument(), 1);
        for (UIF::IUIFReferenceCounted* made :
             {static_cast<UIF::IUIFReferenceCounted*>(first), static_cast<UIF::IUIFReferenceCounted*>(second),
              static_cast<UIF::IUIFReferenceCounted*>(static_cast<UICI::IUIAction*>(command))}) {
            made->addRef();
            made->release();
        }
    }));
}

} // namespace subappserviceteststest
