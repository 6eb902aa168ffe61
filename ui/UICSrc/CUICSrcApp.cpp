/*
 * Ties the service screens' models and actions to the run mode and the sewing controller. create
 * makes the children and hands them to the thing container, keeping plain pointers for the
 * getters; the script runner is held by a counted reference instead. A mode change then passes
 * through two steps: onPrepareModeChange disarms the test-mode handler, and onStartRunMode arms it
 * again, clears the old test state and sets up the controller. The controller's initialisation
 * ends later, in CSewStarter::onUIConfirmDone, which starts it and selects the stitches once more.
 */
#include "ui/UICSrc/CUICSrcApp.h"

#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/PlatformThread.h"
#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSrc/CUICSrcModelPTStatusFactory.h"
#include "ui/UICSrc/CUICSrcModelStartStep.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICSrc/CUICSrcModelStep.h"
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICSrc/CUICSrcSensorModels.h"
#include "ui/UICSrc/CUICSrcTestModeHandler.h"
#include "ui/UICUtil/CUIActionAlterParameterFactory.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamClearSettings.h"
#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICSrc {

namespace {

constexpr std::int32_t kSrcClearSettingsLayer = 2;
constexpr std::uint16_t kSrcCatalogNodeIndex = 195; // KVD_CATALOG_NODE_INDEX
// The first two sub-modes are used as the ends of a range in onStartRunMode, so a sub-mode
// numbered between them is treated as a settings sub-mode too. The other three each select a
// stitch category.
constexpr std::int32_t kSubModeSaveUserSettings = SYMI::eSaveUserSettings;
constexpr std::int32_t kSubModeAutomaticUpdateRestore = SYMI::eAutomaticUpdateRestoreUserSettings;
constexpr std::int32_t kSubModeTestDurationRun = SYMI::eTestDurationRun;
constexpr std::int32_t kSubModeAdjustmentBalance = SYMI::eAdjustmentBalance;
constexpr std::int32_t kSubModeTestStitchoutButtonhole = SYMI::eTestStitchoutButtonhole;

} // namespace

CUICSrcApp::CUICSrcApp(FwThread* thread) : UICI::IUISubApp(thread) {}

CUICSrcApp::~CUICSrcApp()
{
    // The owner may delete the sub-application before its statechart took the terminate step.
    getThingContainer()->terminate();
    // The reactive things that their terminate step does not end: their maker deletes them.
    delete m_modelState;
    delete m_modelStep;
    delete m_modelStartStop;
    delete m_modelStartStep;
    delete m_ptStatusFactory;
    delete m_ptConfirmationFactory;
    delete m_delegator;
    delete m_sewControl;
    // The runner is not in the thing container, so the reference taken in create is given back
    // here. It is null when create never ran.
    if (m_scriptRunner != nullptr) {
        m_scriptRunner->release();
    }
}

bool CUICSrcApp::create()
{
    UICI::CUIThingContainer* things = getThingContainer();
    // Its receivers and timer belong to the thread that creates the sub-application's objects.
    m_testModeHandler = std::make_unique<CTestModeHandler>(FwThread::findByOsThreadId(platform::currentThreadId()));
    // The reactive children get no thread here; their statecharts are bound later through
    // startOnThread. Each child is added right after it is made, so the container knows the
    // children in the order of these lines.
    m_modelState = new CUICSrcModelState(nullptr);
    things->addThing(m_modelState);
    m_modelStep = new CUICSrcModelStep(nullptr);
    things->addThing(m_modelStep);
    m_modelStartStop = new CUICSrcModelStartStop(nullptr);
    things->addThing(m_modelStartStop);
    m_modelStartStep = new CUICSrcModelStartStep(nullptr);
    things->addThing(m_modelStartStep);
    m_applyAndSave = new UICUtil::CUIActionParamApplyAndSave;
    things->addThing(m_applyAndSave);
    m_clearSettings = new UICUtil::CUIActionParamClearSettings(kSrcClearSettingsLayer);
    things->addThing(m_clearSettings);
    m_keyStateFactory = new UICUtil::CUIModelKeyState::CUIModelKeyStateFactory;
    things->addThing(m_keyStateFactory);
    m_modelSubMode = new UICUtil::CUIModelSYMSubMode;
    things->addThing(m_modelSubMode);
    m_ptStatusFactory = new CUICSrcModelPTStatusFactory(nullptr);
    things->addThing(m_ptStatusFactory);
    m_ptConfirmationFactory = new CUICSrcPTUserConfirmationFactory(nullptr);
    things->addThing(m_ptConfirmationFactory);
    m_delegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_delegator);
    m_modeActions = new UICUtil::CUIActionInvokeSYMModeFactory;
    things->addThing(m_modeActions);
    m_alterParameter = new UICUtil::CUIActionAlterParameterFactory;
    things->addThing(m_alterParameter);
    m_ebyCalibrate = new UICEby::CUIActionEbyCalibrate;
    things->addThing(m_ebyCalibrate);
    m_sewControl = new UICSew::CUICSewControl(nullptr);
    things->addThing(m_sewControl);
    m_footPosition = new CUICSrcModelFootControlPosition(getParameters());
    things->addThing(m_footPosition);
    m_footKickBack = new CUICSrcModelFootControlKickBack(getParameters());
    things->addThing(m_footKickBack);
    // Each pair holds the address of a member and its scope, so the loop fills the members
    // themselves: the first pass stores an action made with 12 in m_resetScope12 and adds it to
    // the container.
    for (auto [action, scope] : {std::pair{&m_resetScope12, 12}, std::pair{&m_resetScope8, 8},
                                 std::pair{&m_resetScope4, 4}, std::pair{&m_resetScope16, 16}}) {
        *action = new UICUtil::CUIActionParamResetAllToFactory(scope);
        things->addThing(*action);
    }
    m_zrlDirection = new CUICSrcModelZRLDirection(getParameters());
    things->addThing(m_zrlDirection);
    // Not added to the container, so its life hangs on this reference alone as far as this class
    // is concerned; the destructor releases it.
    m_scriptRunner = new CUICSrcScriptRunner;
    m_scriptRunner->addRef();
    return true;
}

void CUICSrcApp::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message)
{
    // The modes are read when the command arrives, so it acts on the script of the sub-mode that
    // is current then. Before create there is no runner and the command is dropped.
    if (m_scriptRunner != nullptr) {
        m_scriptRunner->runCommand(getRunMode(), getSubMode(), message.getCommand());
    }
}

void CUICSrcApp::onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle)
{
    // Disarmed before the token is let go, so the handler is already out of action when the mode
    // change is confirmed from here.
    if (m_testModeHandler != nullptr) {
        m_testModeHandler->setArmed(false);
    }
    handle.reset();
}

void CUICSrcApp::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    UICI::IUISubApp::onStartRunMode(runMode, subMode);
    if (m_testModeHandler != nullptr) {
        m_testModeHandler->setArmed(true);
    }
    // One test stands for all children: create makes them in one pass, so a null state model means
    // that create has not run and none of the pointers below may be used.
    if (m_modelState == nullptr) {
        return;
    }
    // The old state, confirmation and text are cleared before the stop command further down, so
    // that nothing the runner puts out in answer to it is wiped again.
    m_modelState->resetState();
    m_modelStartStop->resetState();
    m_modelStartStep->resetState();
    m_modelStep->resetState();
    m_ptConfirmationFactory->resetConfirmation();
    m_scriptRunner->clearText();
    // Switched on here and not in create, so this class takes no test command from the bus before
    // a run mode has started.
    setAccepted(MSBI::CMsgSrcCommand::kId, true);
    // Sub-modes 0 to 2 stop the script: a start with sub-mode 1 sends kStop to the runner, one
    // with sub-mode 3 sends it nothing.
    if (subMode >= 0 && subMode <= 2) {
        m_scriptRunner->runCommand(runMode, subMode, CUICSrcScriptRunner::kStop);
    }
    // Both ends belong to the range. The empty handle means that no callback waits for the
    // de-initialisation, while the other branch passes a token that reports to m_sewStarter.
    if (subMode >= kSubModeSaveUserSettings && subMode <= kSubModeAutomaticUpdateRestore) {
        m_sewControl->deInitialize(UICI::CUIConfirmationTokenHandle());
    } else {
        // Its start waits for the confirmed initialisation: a start that arrived while it was still
        // initialising (after a de-initialisation by sub-modes 20 to 22) would be dropped.
        m_sewControl->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_sewStarter)));
    }
    // Called for every sub-mode, also while the controller is still initialising; if it cannot
    // take the category yet, the call in onUIConfirmDone repeats the selection.
    selectServiceStitches(runMode, subMode);
}

// Maps the sub-mode to a stitch category and opens it. The run mode matters only for the balance
// adjustment: in kServiceRunMode it gives 10, in any other run mode 12. Sub-modes without a
// stitch-out return early and leave the open category as it is.
void CUICSrcApp::selectServiceStitches(std::int32_t runMode, std::int32_t subMode)
{
    std::int32_t category = 0;
    if (subMode == kSubModeTestDurationRun) {
        category = 11;
    } else if (subMode == kSubModeAdjustmentBalance) {
        category = runMode == kServiceRunMode ? 10 : 12;
    } else if (subMode == kSubModeTestStitchoutButtonhole) {
        category = 13;
    } else {
        return;
    }
    // After one mode start this method can run twice, from onStartRunMode and from the
    // confirmation. If the first call has set category 11, the second finds 11 here and does not
    // open it again.
    if (m_sewControl->getStitchCategory() == category) {
        return;
    }
    // The selection is a parameter object made for this call alone, with 1 as its temporary value;
    // it is passed on as a pointer to const.
    PARI::ParameterPtr selection(new PARI::CParameter(kSrcCatalogNodeIndex));
    selection->setTempValue(PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(1))));
    m_sewControl->setStitchCategory(category, PARI::ParameterConstPtr(selection), true);
}

void CUICSrcApp::CSewStarter::onUIConfirmDone()
{
    // The modes are read now and not remembered from the start of the initialisation, so after a
    // further mode change in between the stitches of the current sub-mode are opened.
    if (m_app.m_sewControl != nullptr) {
        m_app.m_sewControl->start();
        // A controller that the settings sub-modes had stopped takes no category before its
        // initialisation has attached its catalog: the sub-mode's stitch-out is selected now.
        m_app.selectServiceStitches(m_app.getRunMode(), m_app.getSubMode());
    }
}

// Asked anew on each call and not kept in a member, so callers must test the result for null each
// time.
UICEby::CUICEbyModelHoop* CUICSrcApp::getModelHoop() const
{
    return UICEby::CUICEbyModelHoop::getInstance();
}

} // namespace UICSrc
