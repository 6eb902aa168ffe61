#include "ui/UICTalix0/CUISubAppSewing.h"

#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/IUICSewWinVentoria.h"
#include "ui/UICTalix0/CUICSewWinVentoria.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/SewingSubAppSupport.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFList.h"

namespace UICTalix0 {

namespace {

constexpr std::int32_t kStartStitchTimeoutId = 1;

} // namespace

// The watch's states (named outside an anonymous namespace: the watch holds them).
class CStartStitchWatch_ROOT : public FWK::CRootState {};

// Its one state: each timeout of the watch is handed to it.
class CStartStitchWatch_watching : public FwLeafState {
public:
    CStartStitchWatch_watching(CUISubAppSewing::CStartStitchWatch& watch, FwComponentState* root)
        : FwLeafState(root, root), m_watch(watch)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    CUISubAppSewing::CStartStitchWatch& m_watch;
};

// Selects the stitch that the sewing UI shows again, every kStartStitchRetryMs of machine time,
// until the sewing controller announces a combination or the retries run out.
class CUISubAppSewing::CStartStitchWatch : public FwReactive {
public:
    CStartStitchWatch(CUISubAppSewing& app, FwThread* thread) : FwReactive(thread), m_app(app)
    {
        setDeleteOnTerminate(false);
        m_root = std::make_unique<CStartStitchWatch_ROOT>();
        m_watching = std::make_unique<CStartStitchWatch_watching>(*this, m_root.get());
        m_root->setDefault(m_watching.get());
        setRootState(m_root.get());
        FwReactive::startBehavior();
    }
    ~CStartStitchWatch() override
    {
        stop();
        setRootState(nullptr);
    }

    void start()
    {
        stop();
        m_retries = 0;
        if (!isShownStitchLoaded(m_app.getControl())) {
            getThread()->scheduleTimeout(kStartStitchRetryMs, kStartStitchTimeoutId, this);
        }
    }
    void stop()
    {
        if (getThread() != nullptr) {
            getThread()->unscheduleTimeout(kStartStitchTimeoutId, this);
        }
    }
    void onTimeout()
    {
        UICSew::CUICSewControl* control = m_app.getControl();
        if (control == nullptr || isShownStitchLoaded(control) || ++m_retries > kStartStitchRetries) {
            return;
        }
        getThread()->scheduleTimeout(kStartStitchRetryMs, kStartStitchTimeoutId, this);
        const PCC::CatalogNodePtr& selected = control->getSelectedNode();
        if (selected.isNull()) {
            return;
        }
        g_trace.line(TCSI::kTraceInfo, "The sewing controller has announced no combination yet: \"" +
                                           selected->getNodeName() + "\" is selected again");
        control->selectPatternByParameter(selected->getProperty(UICSew::CUICSewControl::kPersistentObjectId), true);
    }

private:
    CUISubAppSewing& m_app;
    std::unique_ptr<CStartStitchWatch_ROOT> m_root;
    std::unique_ptr<CStartStitchWatch_watching> m_watching;
    int m_retries = 0;
};

std::int32_t CStartStitchWatch_watching::takeEvent(std::int32_t eventId)
{
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(m_watch.getCurrentEvent())->getTimeoutId() == kStartStitchTimeoutId) {
        m_watch.onTimeout();
        return FwReactive::kConsumed;
    }
    return FwLeafState::takeEvent(eventId);
}

bool CUISubAppSewing::isShownStitchLoaded(UICSew::CUICSewControl* control)
{
    // The sewing controller announces the object id of the combination it has loaded; a value
    // announced before (a default, or the stitch of an earlier start) does not count.
    if (control == nullptr || control->getSelectedNode().isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr announced = PARI::CMsgPARParameterChanged::getParameter(kCombinationId);
    const PARI::ParameterConstPtr shown =
        control->getSelectedNode()->getProperty(UICSew::CUICSewControl::kPersistentObjectId);
    if (!PARI::CParameter::hasValue(announced, PARI::CParameter::eTemporaryLayer, true) ||
        !PARI::CParameter::hasValue(shown, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    return announced->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong() ==
           shown->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
}

CUISubAppSewing::CUISubAppSewing(FwThread* thread) : CUISubAppSewingBase(thread) {}

CUISubAppSewing::~CUISubAppSewing()
{
    // Deleted before its terminate step ran: the watch ends here, the window and the things in
    // the base. After the step this does nothing more.
    m_startStitchWatch.reset();
}

CUIWinSewing* CUISubAppSewing::makeWindow()
{
    return new CUIWinSewing(this);
}

void CUISubAppSewing::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    const PARI::ParameterConstPtr history = PARI::CMsgPARParameterChanged::getParameter(kMaxHistoryStitchesId);
    if (PARI::CParameter::hasValue(history, PARI::CParameter::eTemporaryLayer, true) && getControl() != nullptr) {
        getControl()->setHistoryCapacity(history->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
    }
    UICSew::CUICSewApp::onInitialize(handle);
    applySewingPresentationSettings();
    UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, true);
    openWindowAndBindRepeatKeys();
    UICSew::IUICSewWinVentoria::setFactory(new CUICSewWinVentoria::CFactory);
    bindKeys();
    getThingContainer()->initialize(std::move(handle));
}

void CUISubAppSewing::bindKeys()
{
    UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = getActionInvokeSYMModeFactory();
    UICSew::CUICSewControl* control = getControl();
    if (delegator == nullptr || modes == nullptr || control == nullptr) {
        return;
    }
    delegator->setAction(VFM::eFunctionPatternRewind, getActionRewindToStart());
    if (getSubMode() == kSubModeUserSewing) {
        delegator->setAction(VFM::eFunctionClear, modes->createEnterPreviousModeAction());
    } else {
        delegator->setAction(VFM::eFunctionClear, getActionClearStitchSettings());
    }
    delegator->setAction(VFM::eFunctionSetup, modes->createEnterRunModeAction(SYMI::eSetup, SYMI::eIdle));
    // The tutorial key switches the sewing window's help page, which follows the tutorial model.
    delegator->setAction(VFM::eFunctionTutorial,
                         new UICUtil::CUIActionSelectValue(control->getModelTutorialIsActive(), 1.0f));
    delegator->setAction(VFM::eFunctionPersonalStitches,
                         control->createSelectStitchCategoryAction(UICSew::CUICSewControl::kCategoryPersonal));
    delegator->setAction(VFM::eFunctionSewing, modes->createEnterRunModeAction(SYMI::eSewing, SYMI::eDefault));
    delegator->setAction(VFM::eFunctionEmbroidery, modes->createEnterRunModeAction(SYMI::eEmbroidery, SYMI::eDefault));
    // The stitch-category keys: the categories 1 to 5 (practical, decorative, alphabets,
    // buttonholes, quilt).
    for (int key = VFM::eFunctionFirstStitchCategory; key <= VFM::eFunctionLastStitchCategory; ++key) {
        delegator->setAction(key,
                             control->createSelectStitchCategoryAction(key - VFM::eFunctionFirstStitchCategory + 1));
    }
    delegator->setAction(VFM::eFunctionSewingAdvice, getActionShowVentoria());
    delegator->setAction(VFM::eFunctionSavedCombinations,
                         control->createSelectStitchCategoryAction(UICSew::CUICSewControl::kCategorySavedCombinations));
    delegator->setAction(VFM::eFunctionHome, modes->createEnterRunModeAction(SYMI::eSetup, SYMI::eHome));
}

void CUISubAppSewing::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    if (m_startStitchWatch != nullptr) {
        m_startStitchWatch->stop();
    }
    UICSew::CUICSewApp::onDeInitialize(handle);
    UICSew::IUICSewWinVentoria::deleteFactory();
    deInitializeThingsAndCloseWindow(std::move(handle));
}

void CUISubAppSewing::terminateThings()
{
    m_startStitchWatch.reset();
    CUISubAppSewingBase::terminateThings();
}

void CUISubAppSewing::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    if (UICSew::CUICSewControl* control = getControl()) {
        control->selectCategoryIfNeeded(UICSew::CUICSewControl::kCategoryPractical, false);
        // Made here, on the sub-application's thread, which takes its timeouts.
        if (m_startStitchWatch == nullptr) {
            m_startStitchWatch = std::make_unique<CStartStitchWatch>(*this, FwReactive::getThread());
        }
        m_startStitchWatch->start();
    }
    UICSew::CUICSewApp::onStartRunMode(runMode, subMode);
}

} // namespace UICTalix0

// NOTE 1: the system manager hands the start step to every subsystem at once, without waiting for
// one to finish before the next begins. The sewing controller subscribes its bus client only in
// its start step (when its working state is entered, on its own thread, after the working
// conditions are set), while this sub-application selects its start stitch in the UI's start step
// (the start of the run mode). The bus hands a message only to the handlers subscribed when it
// dispatches it and drops it otherwise, so under load the load request can be dispatched before the
// sewing controller listens; it is then lost for good and the pedal sews nothing. Nothing in the
// start-up orders the two steps, and nothing tells the UI when the sewing controller has started;
// so until the sewing controller announces the combination of the stitch the sewing UI shows (by
// its object id), that stitch is selected again, a few times, every two seconds. Any announcement
// would not do: the parameter may hold a value from before the request.
