/*
 * Decides which run mode is in force and carries each change through a statechart. Public requests
 * are checked for valid codes and for the lock, then posted as events; the handlers of the active
 * state decide. A change leaves InMode, waits in OkForModeChange for the main drive's answer, asks
 * the system manager in ChangingMode, and returns to InMode once that is done. During the change
 * m_current already holds the target, m_saved the mode to fall back to, and m_stack the way back.
 */
#include "machine/MAC/CModeController.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYM/SymEvents.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwStateMachine.h"
#include "machine/MAC/MacEvents.h"
#include "machine/MAC/MacTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <string>

namespace MAC {

namespace {

std::string modeText(const Mode& mode)
{
    return SYMI::getRunModeString(mode.runMode, mode.subMode);
}

// Goes out with a refusal when the request named no target, as a step back does.
constexpr Mode kNoMode{SYMI::eLAST_RUNMODE, SYMI::eLAST_SUBMODE};

} // namespace

// The states, by their names in the statechart.
class CModeControllerStates {
public:
    using Leaf = FWK::CLeaf<CModeController>;
    using OrState = FWK::COrState<CModeController>;

    // The braces hold the event handler, then the entry action, then the exit action. An event
    // that a leaf does not consume goes on to its parent state, which is how the three first
    // leaves share onSetInitialMode().
    explicit CModeControllerStates(CModeController* owner)
        : working(owner, &root, {}), setInitialMode(owner, &working, {&CModeController::onSetInitialMode}),
          wait(owner, &setInitialMode, &root, {&CModeController::onWait}),
          chageToUICalibration(owner, &setInitialMode, &root,
                               {&CModeController::onChageToUICalibration, &CModeController::switching}),
          UICalibrationActive(owner, &setInitialMode, &root, {}),
          InMode(owner, &working, &root,
                 {&CModeController::onInMode, &CModeController::enterInMode, &CModeController::restrictMainDrive}),
          OkForModeChange(owner, &working, &root, {&CModeController::onOkForModeChange}),
          ChangingMode(owner, &working, &root, {&CModeController::onChangingMode, &CModeController::switching}),
          OkForTermination(owner, &working, &root, {&CModeController::onOkForTermination}),
          Terminate(owner, &root, &root, {nullptr, &CModeController::enterTerminate})
    {
        // The defaults lead from root through working and setInitialMode to wait, so the chart
        // starts by waiting for the initial mode. Terminate hangs directly under root, outside
        // working.
        root.setDefault(&working);
        working.setDefault(&setInitialMode);
        setInitialMode.setDefault(&wait);
    }

    const char* nameOf(const FwState* state) const
    {
        // The table is built on each call because it holds the addresses of this object's own
        // states. It lists leaves only; any other pointer, null included, gives an empty text.
        const std::pair<const FwState*, const char*> names[] = {
            {&wait, "wait"},
            {&chageToUICalibration, "chageToUICalibration"},
            {&UICalibrationActive, "UICalibrationActive"},
            {&InMode, "InMode"},
            {&OkForModeChange, "OkForModeChange"},
            {&ChangingMode, "ChangingMode"},
            {&OkForTermination, "OkForTermination"},
            {&Terminate, "Terminate"},
        };
        for (const auto& [known, name] : names) {
            if (known == state) {
                return name;
            }
        }
        return "";
    }

    // Declared first, so that root is constructed before and destroyed after the states that hold
    // its address.
    FWK::CRootState root;
    OrState working;
    OrState setInitialMode;
    Leaf wait;
    Leaf chageToUICalibration;
    Leaf UICalibrationActive;
    Leaf InMode;
    Leaf OkForModeChange;
    Leaf ChangingMode;
    Leaf OkForTermination;
    Leaf Terminate;
};

CModeController::CModeController(FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CModeController"),
      m_states(std::make_unique<CModeControllerStates>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_states->root);
    // Owned by the manager: the end of its thread must not delete it.
    setDeleteOnTerminate(false);
    // A change of this parameter leads to footCheck(); onMsgPARParameterChanged() drops the other
    // ids.
    registerParameter(kFootInstalledId, true);
    // Heard, without effect.
    registerParameter(kWelcomeTextId, true);
}

CModeController::~CModeController()
{
    // The states are destroyed with the members, before the base classes, so the base must let go
    // of the root here or it would keep a dangling pointer.
    setRootState(nullptr);
}

const char* CModeController::getStateName() const
{
    return m_states->nameOf(m_states->root.getActiveLeaf());
}

void CModeController::readConfiguration()
{
    // The result is not used: having no list is no failure.
    m_restrictor.load(PLAI::IPersistenceMGR::getInstance());
}

void CModeController::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // The callback is registered before the chart starts, so the system manager knows it before a
    // first mode is asked for.
    registerAtSystemManager(m_runModeCallback);
    if (!startBehavior() && !token.isNull()) {
        token->reportFailure();
    }
}

void CModeController::registerAtSystemManager(SYMI::IChangeRunModeCB* callback)
{
    SYM::CSystemMGR::instance()->registerModeMaster(callback);
}

void CModeController::askSystemManagerForMode(std::int32_t runMode, std::int32_t subMode,
                                              SYMI::IChangeRunModeCB* callback)
{
    // The call only starts the change. The chart stays in its switching state until
    // onSystemManagerDone() posts the event that ends it.
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(runMode, subMode, callback);
}

void CModeController::askSystemManagerToTerminate()
{
    SYM::CSystemMGR::instance()->terminate();
}

// ---- Requests ----

void CModeController::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CModeController::refuse(std::int32_t runMode, std::int32_t subMode)
{
    m_notSet.send(runMode, subMode);
}

void CModeController::announce(const Mode& mode)
{
    m_modeChanged.send(mode.runMode, mode.subMode);
}

void CModeController::allowChangeRunMode(bool allowed)
{
    // Locks nest, and each needs its own unlock: after false, false, true the count is 1 and
    // changes are still refused; a second true frees them.
    if (!allowed) {
        ++m_lockCount;
        return;
    }
    if (m_lockCount == 0) {
        // See NOTE 1.
        g_trace.line(TCSI::kTraceWarning, "Unlocking the run mode is ignored - no lock is pending");
        return;
    }
    --m_lockCount;
}

void CModeController::enterEmbroideryMode()
{
    requestRunMode(SYMI::eEmbroidery, 0, "enterEmbroideryMode");
}

void CModeController::enterPreviousMode()
{
    // The lock stops a step back here, before the event is posted; the InMode handler does not
    // look at the lock again for this event. enterPreviousRunMode() works alike.
    if (m_lockCount > 0) {
        g_trace.line(TCSI::kTraceWarning,
                     "Changing Runmode to previous Mode is not allowed - pending CMsgAllowChangeRunMode(false)");
        refuse(kNoMode);
        return;
    }
    post(new evMACEnterPreviousMode);
}

void CModeController::enterPreviousRunMode()
{
    if (m_lockCount > 0) {
        g_trace.line(TCSI::kTraceWarning,
                     "Changing Runmode to previous RunMode is not allowed - pending CMsgAllowChangeRunMode(false)");
        refuse(kNoMode);
        return;
    }
    post(new evMACEnterPreviousRunMode);
}

void CModeController::enterProductionTestMode(std::int32_t subMode)
{
    requestRunMode(SYMI::eProductionTest, subMode, "enterProductionTestMode");
}

void CModeController::enterServiceMode(std::int32_t subMode)
{
    requestRunMode(SYMI::eService, subMode, "enterServiceMode");
}

void CModeController::enterSetupMode(std::int32_t subMode)
{
    requestRunMode(SYMI::eSetup, subMode, "enterSetupMode");
}

void CModeController::enterSewingMode()
{
    requestRunMode(SYMI::eSewing, 0, "enterSewingMode");
}

void CModeController::enterStitchRegulatorMode(std::int32_t subMode)
{
    requestRunMode(SYMI::eStitchRegulator, subMode, "enterStitchRegulatorMode");
}

void CModeController::enterUICalibrationMode()
{
    requestRunMode(SYMI::eUICalibration, 0, "enterUICalibrationMode");
}

void CModeController::terminateSystem()
{
    // Neither the lock nor a mode check applies, and of the state handlers only onInMode() takes
    // this event.
    post(new SYM::evSYMTerminate);
}

void CModeController::requestRunMode(std::int32_t runMode, std::int32_t subMode, const char* source)
{
    // See NOTE 2.
    if (!SYMI::isRunMode(runMode) || !SYMI::isSubMode(subMode)) {
        g_trace.line(TCSI::kTraceError, std::string(source) + ": " +
                                            (SYMI::isRunMode(runMode) ? "SubMode " + std::to_string(subMode)
                                                                      : "RunMode " + std::to_string(runMode)) +
                                            " names no mode; the mode stays '" + modeText(m_current) + "'");
        refuse(runMode, subMode);
        return;
    }
    // Tested after the codes, so modeText() below gets only known ones. Both refusals return the
    // requested pair, which lets a sender recognise its own request.
    if (m_lockCount > 0) {
        g_trace.line(TCSI::kTraceWarning, "Changing Runmode to " + modeText({runMode, subMode}) +
                                              " is not allowed - pending CMsgAllowChangeRunMode(false)");
        refuse(runMode, subMode);
        return;
    }
    // Posting is not yet acceptance: the handler of the state active at that time may still
    // refuse.
    post(new evMACEnterRunMode(runMode, subMode));
}

void CModeController::requestInitialRunMode(std::int32_t runMode, std::int32_t subMode)
{
    // The handlers of the initial request look neither at the lock nor at the white list, so the
    // absence of a lock is a precondition of the call.
    TCSI_ASSERT(m_lockCount == 0);
    post(new evMACEnterInitialRunMode(runMode, subMode));
}

void CModeController::onSystemManagerDone()
{
    post(new evMACSystemManagerDone);
}

void CModeController::onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* message)
{
    requestRunMode(message->getRunMode(), message->getSubMode(), "CMsgMACChangeSystemMode");
}

void CModeController::onMsgMACChangeToPreviousSystemMode(MACI::CMsgMACChangeToPreviousSystemMode*)
{
    enterPreviousMode();
}

void CModeController::onMsgMACLockSystemMode(MACI::CMsgMACLockSystemMode* message)
{
    // The senses are opposite: Lock true means that a change is not allowed.
    allowChangeRunMode(!message->getLock());
}

void CModeController::onMsgMACUnlockAndChangeToPreviousSystemMode(MACI::CMsgMACUnlockAndChangeToPreviousSystemMode*)
{
    if (m_lockCount == 0) {
        // See NOTE 1: the unlock is ignored and the change refused, which ends the sender's wait.
        allowChangeRunMode(true);
        refuse(kNoMode);
        return;
    }
    // Removes one lock only. With a count of 1 the step back goes ahead; with 2 one lock remains
    // and enterPreviousMode() refuses.
    allowChangeRunMode(true);
    enterPreviousMode();
}

void CModeController::onMsgUMSDisableStartResult(UMSI::CMsgUMSDisableStartResult* message)
{
    // The answer counts only in OkForModeChange and OkForTermination, the two states that wait for
    // it. One that arrives in InMode, for instance, is consumed by no handler.
    switch (message->getState()) {
    case UMSI::eUMSDisableStart_Idle:
        post(new evMACRestrictionSet);
        return;
    case UMSI::eUMSDisableStart_Busy:
        post(new evMACRestrictionNotSet);
        return;
    default:
        // The message can come from outside (the PC link, scripts): any other State is refused,
        // and the change waits on for the drive's own answer.
        g_trace.line(TCSI::kTraceError, "CMsgUMSDisableStartResult: State " + std::to_string(message->getState()) +
                                            " is neither 0 nor 1; refused");
        return;
    }
}

void CModeController::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    // A parameter without a value says nothing about the foot and must not trigger a change.
    if (parameter.isNull() || parameter->getId() != kFootInstalledId ||
        !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    footCheck();
}

void CModeController::footCheck()
{
    // Returns without a refusal, because nobody asked for this change.
    if (m_lockCount != 0) {
        return;
    }
    // Reads the last published value instead of taking it from a message, so enterInMode() can
    // call this as well.
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(kFootInstalledId);
    if (parameter.isNull() || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const bool attached = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
    // An attached foot moves only Sewing and Embroidery, and a detached one only StitchRegulator;
    // other modes, such as Service, stay. The check cannot swing back and forth: once
    // StitchRegulator is reached with the foot attached, neither branch applies.
    if (attached && (m_current.runMode == SYMI::eSewing || m_current.runMode == SYMI::eEmbroidery)) {
        requestRunMode(SYMI::eStitchRegulator, 6); // StitchRegulatorZRLSewing
    } else if (!attached && m_current.runMode == SYMI::eStitchRegulator) {
        enterSewingMode();
    }
}

// ---- Actions ----

void CModeController::switching()
{
    // Entry action of both switching states. It reads m_current, so a handler must have stored the
    // target there before it enters one of them.
    g_trace.line(TCSI::kTraceInfo, "Switching to mode '" + modeText(m_current) + "'");
    askSystemManagerForMode(m_current.runMode, m_current.subMode, m_runModeCallback);
}

void CModeController::restrictMainDrive()
{
    // Without a receiver no answer would ever come and the chart would stay in its waiting state,
    // so the consent is posted here instead.
    if (UMSI::CMsgUMSDisableStart::getReceiverCount() > 0) {
        m_disableStart.send(true);
    } else {
        post(new evMACRestrictionSet);
    }
    // Runs as the exit action of InMode, while m_current is still the old mode. That is why the
    // handlers in onInMode() change the state first and set m_current afterwards; the other way
    // round, m_saved would hold the target and a refusal could not go back.
    m_saved = m_current;
}

void CModeController::enterInMode()
{
    // Also reached after a refused change or termination, so the start of the main drive is
    // released on those paths too.
    m_disableStart.send(false);
    m_backward = false;
    // Catches a foot that was attached or removed during the change, when a request from
    // footCheck() is refused because a change is in progress.
    footCheck();
}

Mode CModeController::previousRunMode()
{
    // The stack must not be empty; onInMode() checks this first. With Service in force and Sewing,
    // Service, Service on the stack from bottom to top, both Service entries are popped and Sewing
    // is returned. If all entries share the current run mode, the bottom one is the result.
    Mode popped = m_stack.pop();
    while (!m_stack.isEmpty() && popped.runMode == m_current.runMode) {
        popped = m_stack.pop();
    }
    return popped;
}

void CModeController::refusedByMainDrive()
{
    g_trace.line(TCSI::kTraceWarning, "Can't switch mode (main motor is running)");
    // m_current is still the target here, so the refusal names the mode that was asked for, not
    // the one that stays.
    refuse(m_current);
    // A step back took its target off the stack; putting it back lets the same step be tried
    // again.
    if (m_backward) {
        m_stack.push(m_current);
    }
    m_current = m_saved;
}

void CModeController::enterTerminate()
{
    // The restriction set on leaving InMode is lifted before the system manager is asked to end.
    m_disableStart.send(false);
    askSystemManagerToTerminate();
}

// ---- The statechart ----

std::int32_t CModeController::onWait(std::int32_t eventId)
{
    if (eventId != kEvMACEnterInitialRunMode) {
        return kNotConsumed;
    }
    auto* event = static_cast<evMACEnterInitialRunMode*>(getCurrentEvent());
    // Only a start into UICalibration is handled in this leaf; any other initial mode is left to
    // the parent, which goes to ChangingMode.
    if (event->runMode != SYMI::eUICalibration) {
        return kNotConsumed; // to setInitialMode
    }
    // Set before the state change, because the entry action switching() reads it at once.
    m_current = {event->runMode, event->subMode};
    FWK::changeState(&m_states->root, &m_states->chageToUICalibration);
    return kConsumed;
}

std::int32_t CModeController::onSetInitialMode(std::int32_t eventId)
{
    switch (eventId) {
    // Goes straight to ChangingMode: the main drive is not asked, and nothing is pushed on the
    // stack, so the first mode has no predecessor. UICalibrationActive is also left this way, with
    // the next initial request.
    case kEvMACEnterInitialRunMode: {
        auto* event = static_cast<evMACEnterInitialRunMode*>(getCurrentEvent());
        m_current = {event->runMode, event->subMode};
        FWK::changeState(&m_states->root, &m_states->ChangingMode);
        return kConsumed;
    }
    // Until a first mode is being set, ordinary requests are answered with a refusal, so that a
    // sender does not wait in vain.
    case kEvMACEnterRunMode: {
        auto* event = static_cast<evMACEnterRunMode*>(getCurrentEvent());
        refuse(event->runMode, event->subMode);
        return kConsumed;
    }
    case kEvMACEnterPreviousMode:
    case kEvMACEnterPreviousRunMode:
        refuse(kNoMode);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CModeController::onChageToUICalibration(std::int32_t eventId)
{
    if (eventId != kEvMACSystemManagerDone) {
        return kNotConsumed;
    }
    // Unlike the end of ChangingMode, this one sends no announcement of the mode.
    FWK::changeState(&m_states->root, &m_states->UICalibrationActive);
    return kConsumed;
}

std::int32_t CModeController::onInMode(std::int32_t eventId)
{
    switch (eventId) {
    case SYM::kEvSYMTerminate:
        // Leaving InMode asks the main drive for its restriction, so a termination waits for the
        // same answer as a mode change.
        FWK::changeState(&m_states->root, &m_states->OkForTermination);
        return kConsumed;
    case kEvMACEnterInitialRunMode: {
        auto* event = static_cast<evMACEnterInitialRunMode*>(getCurrentEvent());
        const Mode requested{event->runMode, event->subMode};
        // Takes the usual way through the main drive but leaves the stack alone, so the mode being
        // left cannot be reached by a step back through this change.
        FWK::changeState(&m_states->root, &m_states->OkForModeChange);
        m_current = requested;
        return kConsumed;
    }
    case kEvMACEnterRunMode: {
        auto* event = static_cast<evMACEnterRunMode*>(getCurrentEvent());
        const Mode requested{event->runMode, event->subMode};
        // The mode is already in force: the announcement alone answers the sender, with no
        // restriction of the drive and no new stack entry.
        if (requested == m_current) {
            announce(requested);
            return kConsumed;
        }
        // The lock is tested again because it may have been set between the posting of the event
        // and its handling.
        if (m_lockCount != 0 || !m_restrictor.isAllowed(m_current.runMode, requested.runMode)) {
            g_trace.line(TCSI::kTraceError, "Mode change from '" + modeText(m_current) + "' to '" +
                                                modeText(requested) + "' is not allowed!");
            refuse(requested);
            return kConsumed;
        }
        // The exit action saves the old mode during this call; only then is that mode pushed and
        // replaced by the target.
        FWK::changeState(&m_states->root, &m_states->OkForModeChange);
        m_stack.push(m_current);
        m_current = requested;
        return kConsumed;
    }
    case kEvMACEnterPreviousMode:
        if (m_stack.isEmpty()) {
            g_trace.line(TCSI::kTraceWarning, "Can't switch to previous mode (we are still in the first mode yet)");
            refuse(kNoMode);
            return kConsumed;
        }
        FWK::changeState(&m_states->root, &m_states->OkForModeChange);
        m_current = m_stack.pop();
        // Tells refusedByMainDrive() to put the popped target back; the next entry into InMode
        // clears it.
        m_backward = true;
        return kConsumed;
    case kEvMACEnterPreviousRunMode:
        if (m_stack.isEmpty()) {
            return kNotConsumed; // discarded without a reply
        }
        FWK::changeState(&m_states->root, &m_states->OkForModeChange);
        // The call compares the stack entries with the mode being left, which m_current still
        // holds until the assignment.
        m_current = previousRunMode();
        m_backward = true;
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// The requests that come while a change is in progress are refused; the texts name the state.
std::int32_t CModeController::refuseDuringChange(std::int32_t eventId, const char* previousMode,
                                                 const char* previousRunMode)
{
    // Shared by the two states of a running change, so that a second request gets its answer at
    // once and is not kept for later. Other events, such as a termination, stay unconsumed.
    switch (eventId) {
    case kEvMACEnterRunMode: {
        auto* event = static_cast<evMACEnterRunMode*>(getCurrentEvent());
        const Mode requested{event->runMode, event->subMode};
        g_trace.line(TCSI::kTraceWarning,
                     "Mode Change to " + modeText(requested) + " is not possible while a mode-change is in progress");
        refuse(requested);
        return kConsumed;
    }
    case kEvMACEnterPreviousMode:
        g_trace.line(TCSI::kTraceWarning,
                     std::string(previousMode) + " is not possible while a mode-change is in progress");
        refuse(kNoMode);
        return kConsumed;
    case kEvMACEnterPreviousRunMode:
        g_trace.line(TCSI::kTraceWarning,
                     std::string(previousRunMode) + " is not possible while a mode-change is in progress");
        refuse(kNoMode);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CModeController::onOkForModeChange(std::int32_t eventId)
{
    switch (eventId) {
    case kEvMACRestrictionSet:
        FWK::changeState(&m_states->root, &m_states->ChangingMode);
        return kConsumed;
    case kEvMACRestrictionNotSet:
        // Must come before the state change: entering InMode clears m_backward, and its
        // footCheck() needs the restored m_current.
        refusedByMainDrive();
        FWK::changeState(&m_states->root, &m_states->InMode);
        return kConsumed;
    default:
        return refuseDuringChange(eventId, "Mode Change to previous mode", "Mode Change to previous run mode");
    }
}

std::int32_t CModeController::onChangingMode(std::int32_t eventId)
{
    if (eventId == kEvMACSystemManagerDone) {
        // The mode is announced before InMode is entered, thus before the start of the main drive
        // is released and before footCheck() may ask for a further change.
        announce(m_current);
        FWK::changeState(&m_states->root, &m_states->InMode);
        return kConsumed;
    }
    return refuseDuringChange(eventId, "Change Mode to previous Mode", "Change Mode to previous RunMode");
}

std::int32_t CModeController::onOkForTermination(std::int32_t eventId)
{
    switch (eventId) {
    case kEvMACRestrictionSet:
        FWK::changeState(&m_states->root, &m_states->Terminate);
        return kConsumed;
    case kEvMACRestrictionNotSet:
        g_trace.line(TCSI::kTraceWarning, "Can't terminate (main motor is running)");
        // m_current was not touched on this path, so InMode goes on with the same mode.
        FWK::changeState(&m_states->root, &m_states->InMode);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

} // namespace MAC

// NOTE 1: an unlock while no lock is pending (a Lock false, a bus message, an unlock-and-back
// message or script command sent without a lock) would drive the count below 0 and let a later
// lock go unnoticed. It is ignored with a Warning; the unlock-and-back message is then also
// answered with the refusal (8, 156), so that a script waiting for its outcome ends with failure.
// NOTE 2: a mode code comes from the PC link, the bus and scripts; one outside the tables would be
// handed to the system manager and announced to every component as the mode in force. It is
// refused like any other request (CMsgMACRequestedSystemModeNotSet), so that a sender waiting for
// the outcome learns of it.
