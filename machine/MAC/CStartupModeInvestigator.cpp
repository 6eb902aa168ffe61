/*
 * Finds the mode the machine starts in by asking a chain of sources, one statechart state after
 * another, and passes the choice to the mode controller. The update controller is asked first,
 * then the production test, the held keys and the autorun file; if none decides, a welcome screen
 * is shown before the attached hardware settles it. Answers and outside calls are queued as
 * events, and a state takes only the ones it waits for. The paths end in InvestigationDone, and
 * evMACDeInit leads there early.
 */
#include "machine/MAC/CStartupModeInvestigator.h"

#include "commands/SRCI/ISRCMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/AUCI/IAutomaticUpdateController.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/MAC/CMACAutorunner.h"
#include "machine/MAC/CModeController.h"
#include "machine/MAC/CStartupKeyState.h"
#include "machine/MAC/MacEvents.h"
#include "messaging/MSBI/CMsgSystemInitialized.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <algorithm>

namespace MAC {

namespace {

constexpr std::int32_t kStitchRegulatorZRLSewing = SYMI::eStitchRegulatorZRLSewing;
constexpr std::int32_t kIdle = SYMI::eIdle;

} // namespace

// The lists in braces give the event handler, then the entry and the exit action; entering
// AutomaticUpdate or ProductionTest therefore asks the question whose answer that state waits for.
// evMACDeInit is handled once, in Working, for the leaves inside it. InvestigationDone lies
// outside Working and has no handler, so later events change nothing.
class CStartupModeInvestigatorStates {
public:
    using Owner = CStartupModeInvestigator;
    using Leaf = FWK::CLeaf<Owner>;

    explicit CStartupModeInvestigatorStates(Owner* owner)
        : Working(owner, &root, {&Owner::onWorking}), StartingUp(owner, &Working, &root, {&Owner::onStartingUp}),
          AutomaticUpdate(owner, &Working, &root, {&Owner::onAutomaticUpdate, &Owner::askUpdateController}),
          ProductionTest(owner, &Working, &root, {&Owner::onProductionTest, &Owner::askProductionTest}),
          WelcomeScreen(owner, &Working, &root,
                        {&Owner::onWelcomeScreen, &Owner::enterWelcomeScreen, &Owner::exitWelcomeScreen}),
          UICalibration(owner, &Working, &root, {&Owner::onUICalibration}), StitchRegulator(owner, &Working, &root, {}),
          InvestigationDone(owner, &root, &root, {nullptr, &Owner::enterInvestigationDone})
    {
        root.setDefault(&Working);
        Working.setDefault(&StartingUp);
    }

    FWK::CRootState root;
    FWK::COrState<Owner> Working;
    Leaf StartingUp;
    Leaf AutomaticUpdate;
    Leaf ProductionTest;
    Leaf WelcomeScreen;
    Leaf UICalibration;
    Leaf StitchRegulator;
    Leaf InvestigationDone;
};

CStartupModeInvestigator::CStartupModeInvestigator(CModeController* modeController, PARI::CRwParamSet* parameters,
                                                   FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CStartupModeInvestigator"), m_modeController(modeController),
      m_parameters(parameters), m_states(std::make_unique<CStartupModeInvestigatorStates>(this))
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(modeController != nullptr);
    setRootState(&m_states->root);
    // Owned by the manager.
    setDeleteOnTerminate(false);
    // The handler is made before the keys, which keep a plain pointer to it and use it until they
    // are destroyed.
    m_keyCodeHandler = std::make_unique<VFM::CKeyCodeHandler>(thread);
    m_serviceKey = std::make_unique<CStartupKeyState>(VFM::eFunctionService, m_keyCodeHandler.get(), thread);
    m_calibrationKey = std::make_unique<CStartupKeyState>(VFM::eFunctionCalibration, m_keyCodeHandler.get(), thread);
    registerParameter(CModeController::kFootInstalledId, true);
}

CStartupModeInvestigator::~CStartupModeInvestigator()
{
    // The keys leave the handler before it goes.
    m_serviceKey.reset();
    m_calibrationKey.reset();
    m_keyCodeHandler.reset();
    setRootState(nullptr);
}

const char* CStartupModeInvestigator::getStateName() const
{
    const std::pair<const FwState*, const char*> names[] = {
        {&m_states->StartingUp, "StartingUp"},
        {&m_states->AutomaticUpdate, "AutomaticUpdate"},
        {&m_states->ProductionTest, "ProductionTest"},
        {&m_states->WelcomeScreen, "WelcomeScreen"},
        {&m_states->UICalibration, "UICalibration"},
        {&m_states->StitchRegulator, "StitchRegulator"},
        {&m_states->InvestigationDone, "InvestigationDone"},
    };
    const FwState* active = m_states->root.getActiveLeaf();
    for (const auto& [state, name] : names) {
        if (state == active) {
            return name;
        }
    }
    return "";
}

void CStartupModeInvestigator::resolveRelations()
{
    SRCI::ISRCMGR::getInstance();
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    m_serviceKey->resolveRelations();
    m_calibrationKey->resolveRelations();
}

void CStartupModeInvestigator::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // The second chart is not started if the first fails, and the keys are started only when both
    // run, because they register with the key-code handler.
    if (!startBehavior() || !m_keyCodeHandler->startBehavior()) {
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    m_serviceKey->start(token);
    m_calibrationKey->start(token);
}

void CStartupModeInvestigator::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    // Both keys and the investigator get their own event with the same token. Once
    // InvestigationDone is active the last one finds no handler, and a key that is already
    // Deinitialized ignores the repeated request from onWorking.
    m_serviceKey->deinitialize(token);
    m_calibrationKey->deinitialize(token);
    post(new evMACDeInit(token));
}

void CStartupModeInvestigator::startInvestigation()
{
    post(new evMACSystemManagerDone);
}

void CStartupModeInvestigator::enterInitialMode()
{
    // Ends the wait in WelcomeScreen or UICalibration; the other states do not consume it.
    post(new evMACEnterInitialMode);
}

// The update controller's answer. The sub-mode comes before the run mode here, the reverse of
// initialMode; both are integers, so the compiler would not notice a swap.
void CStartupModeInvestigator::onPreferredMode(bool use, std::int32_t subMode, std::int32_t runMode)
{
    post(new evMACAutomaticUpdate(use, subMode, runMode));
}

// The production test's answer, told from the update controller's only by the integer type of its
// first parameter. A call with false instead of 0 would queue evMACAutomaticUpdate, which
// ProductionTest does not consume, and the investigation would stay there.
void CStartupModeInvestigator::onPreferredMode(std::int32_t use, std::int32_t subMode, std::int32_t runMode)
{
    post(new evMACProductionTest(use != 0, subMode, runMode));
}

void CStartupModeInvestigator::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != CModeController::kFootInstalledId) {
        return;
    }
    m_footAttached = PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true) &&
                     parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
}

// ---- Actions ----

void CStartupModeInvestigator::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CStartupModeInvestigator::askUpdateController()
{
    AUCI::IAutomaticUpdateControllerMGR* manager = AUCI::IAutomaticUpdateControllerMGR::getInstance();
    AUCI::IAutomaticUpdateController* controller =
        manager != nullptr ? manager->getAutomaticUpdateController() : nullptr;
    // Without a controller the state answers itself with no, so that the chain goes on to
    // ProductionTest rather than waiting for a reply that would not come.
    if (controller == nullptr) {
        onPreferredMode(false, 0, 0);
        return;
    }
    controller->getPreferredMode(this);
}

void CStartupModeInvestigator::askProductionTest()
{
    SRCI::ISRCMGR* manager = SRCI::ISRCMGR::getInstance();
    SRCI::ISRCMGR::IPreferredModeRequest* request = manager != nullptr ? manager->requestPreferredMode(*this) : nullptr;
    if (request == nullptr) {
        static_cast<SRCI::IPTCPreferredModeCB*>(this)->onPreferredMode(0, 0, 0);
        return;
    }
    request->run();
}

// Requests the mode and retires both keys, as no later step reads them. The token is empty because
// no caller waits for the keys here.
void CStartupModeInvestigator::initialMode(std::int32_t runMode, std::int32_t subMode)
{
    m_modeController->requestInitialRunMode(runMode, subMode);
    deinitializeKeys(SYMI::CConfirmationTokenPtr());
}

void CStartupModeInvestigator::deinitializeKeys(const SYMI::CConfirmationTokenPtr& token)
{
    m_serviceKey->deinitialize(token);
    m_calibrationKey->deinitialize(token);
}

// A file that loads has its script run even when it names no mode; false is then returned and the
// welcome screen follows. A mode that is found is requested before the script starts.
bool CStartupModeInvestigator::tryAutorun()
{
    CMACAutorunner autorunner;
    if (!autorunner.load()) {
        return false;
    }
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    const bool found = autorunner.lookupMode(runMode, subMode);
    if (found) {
        initialMode(runMode, subMode);
    }
    autorunner.runScript();
    return found;
}

std::string CStartupModeInvestigator::welcomeText() const
{
    if (m_parameters == nullptr) {
        return {};
    }
    const PARI::ParameterPtr parameter = m_parameters->getParameter(CModeController::kWelcomeTextId);
    if (parameter.isNull() || parameter->isNull(PARI::CParameter::eTemporaryLayer, true)) {
        return {};
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getString();
}

void CStartupModeInvestigator::showWelcomeScreen()
{
    const std::string text = welcomeText();
    m_welcomeDelayMs = text == "DEBUG" ? kDebugWelcomeDelayMs : kWelcomeDelayMs;
    // The limit can shorten the delay but not lengthen it: a limit of 0 gives min(delay, 0), at
    // most 0, and enterWelcomeScreen then decides without a timeout.
    if (const std::int32_t limit = s_welcomeDelayLimitMs.load(); limit != kNoWelcomeDelayLimit) {
        m_welcomeDelayMs = std::min(m_welcomeDelayMs, limit);
    }
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(new MSBI::CMsgSystemInitialized(text.c_str()));
    }
}

// The decision state StitchRegulator, left at once.
void CStartupModeInvestigator::decideByHardware()
{
    // Called from WelcomeScreen, this change runs exitWelcomeScreen and so cancels the timeout
    // before the mode is requested.
    FWK::changeState(&m_states->root, &m_states->StitchRegulator);
    // The foot outranks the embroidery module: with both attached the stitch regulator starts.
    // Embroidery needs the registered EBY subsystem as well as the module, and a missing system
    // manager falls through to sewing.
    if (m_footAttached) {
        initialMode(SYMI::eStitchRegulator, kStitchRegulatorZRLSewing);
    } else if (SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance();
               system != nullptr && system->isSubSystemRegistered("EBY") &&
               CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eAttachEmbroideryModule)) {
        initialMode(SYMI::eEmbroidery, 0);
    } else {
        initialMode(SYMI::eSewing, 0);
    }
    FWK::changeState(&m_states->root, &m_states->InvestigationDone);
}

// ---- The statechart ----

std::int32_t CStartupModeInvestigator::onWorking(std::int32_t eventId)
{
    if (eventId != kEvMACDeInit) {
        return kNotConsumed;
    }
    deinitializeKeys(static_cast<evMACDeInit*>(getCurrentEvent())->token);
    FWK::changeState(&m_states->root, &m_states->InvestigationDone);
    return kConsumed;
}

std::int32_t CStartupModeInvestigator::onStartingUp(std::int32_t eventId)
{
    if (eventId != kEvMACSystemManagerDone) {
        return kNotConsumed;
    }
    FWK::changeState(&m_states->root, &m_states->AutomaticUpdate);
    return kConsumed;
}

std::int32_t CStartupModeInvestigator::onAutomaticUpdate(std::int32_t eventId)
{
    if (eventId != kEvMACAutomaticUpdate) {
        return kNotConsumed;
    }
    auto* event = static_cast<evMACAutomaticUpdate*>(getCurrentEvent());
    if (event->wanted) {
        initialMode(event->runMode, event->subMode);
        FWK::changeState(&m_states->root, &m_states->InvestigationDone);
    } else {
        FWK::changeState(&m_states->root, &m_states->ProductionTest);
    }
    return kConsumed;
}

std::int32_t CStartupModeInvestigator::onProductionTest(std::int32_t eventId)
{
    if (eventId != kEvMACProductionTest) {
        return kNotConsumed;
    }
    auto* event = static_cast<evMACProductionTest*>(getCurrentEvent());
    // The order is the priority: a production test wins over a held key, and a key over the
    // autorun file, which is loaded only when all before it said no. Branches that have requested
    // a final mode fall through to the common change to InvestigationDone; the two that still wait
    // return early.
    if (event->wanted) {
        initialMode(event->runMode, event->subMode);
    } else if (m_serviceKey->isPressed()) {
        initialMode(SYMI::eService, kIdle);
    } else if (m_calibrationKey->isPressed()) {
        // Requested directly rather than through initialMode, so the keys stay registered while
        // calibration runs; decideByHardware retires them when evMACEnterInitialMode asks for the
        // next mode.
        m_modeController->requestInitialRunMode(SYMI::eUICalibration, 0);
        m_waitingForCalibration = true;
        FWK::changeState(&m_states->root, &m_states->UICalibration);
        return kConsumed;
    } else if (!tryAutorun()) {
        // Must come before the state change: it sets m_welcomeDelayMs, which the entry action
        // enterWelcomeScreen reads.
        showWelcomeScreen();
        FWK::changeState(&m_states->root, &m_states->WelcomeScreen);
        return kConsumed;
    }
    FWK::changeState(&m_states->root, &m_states->InvestigationDone);
    return kConsumed;
}

void CStartupModeInvestigator::enterWelcomeScreen()
{
    // A welcome screen shortened to nothing (--welcome-wait 0) decides at once: a timeout of 0 ms
    // would wait for the next tick.
    if (m_welcomeDelayMs <= 0) {
        post(new evMACEnterInitialMode);
        return;
    }
    FwReactive::getThread()->scheduleTimeout(m_welcomeDelayMs, kWelcomeTimeoutId, this);
}

void CStartupModeInvestigator::exitWelcomeScreen()
{
    // Leaving early, through evMACEnterInitialMode or evMACDeInit, would otherwise leave the
    // timeout pending.
    FwReactive::getThread()->unscheduleTimeout(kWelcomeTimeoutId, this);
}

std::int32_t CStartupModeInvestigator::onWelcomeScreen(std::int32_t eventId)
{
    // The timeout id is compared as well, because timeouts share one event id; the cast is reached
    // only for a timeout event.
    const bool delayElapsed = eventId == FwEvent::kTimeoutEventId &&
                              static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kWelcomeTimeoutId;
    if (!delayElapsed && eventId != kEvMACEnterInitialMode) {
        return kNotConsumed;
    }
    decideByHardware();
    return kConsumed;
}

std::int32_t CStartupModeInvestigator::onUICalibration(std::int32_t eventId)
{
    if (eventId != kEvMACEnterInitialMode) {
        return kNotConsumed;
    }
    decideByHardware();
    return kConsumed;
}

void CStartupModeInvestigator::enterInvestigationDone()
{
    m_waitingForCalibration = false;
}

} // namespace MAC
