/*
 * Turns the system manager's requests into events on the subsystem's thread, where the active
 * state decides which phase operation a request stands for. The send methods only post; the
 * handlers make the call and move the statechart on. Some phases report their outcome within the
 * handler, others pass out a confirmation token that ends in onStepDone or onStepFailed. A report
 * hands control back to the system manager, which then decides on the next request. Termination
 * takes two requests, one to prepare and one to terminate, after which finish deletes the
 * subsystem manager and ends the runner.
 */
#include "framework/SYM/CSubSystemRunner.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/SYM/SymEvents.h"
#include "framework/SYM/SymTrace.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "framework/SYMI/RunModes.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SYM {

namespace {
constexpr std::int32_t kTerminateDelayMs = 5;
constexpr std::int32_t kTerminateTimeoutId = 1;
constexpr std::int64_t kSlowSystemInitializedMs = 5;
} // namespace

// Leaves under booting or running handle what is particular to their phase, and what they do not
// consume falls to onBooting or onRunning. Registered and the states of error and termination hang
// directly under the root and have no such fallback.
struct CSubSystemRunner::States {
    explicit States(CSubSystemRunner* r)
        : root(nullptr), registered(r, &root, &root, {&CSubSystemRunner::onRegistered}),
          booting(r, &root, {&CSubSystemRunner::onBooting}),
          subSystemCreated(r, &booting, &root, {&CSubSystemRunner::onSubSystemCreated}),
          relationsResolved(r, &booting, &root, {&CSubSystemRunner::onRelationsResolved}),
          configurationRead(r, &booting, &root, {&CSubSystemRunner::onConfigurationRead}),
          running(r, &root, {&CSubSystemRunner::onRunning}),
          initializing(r, &running, &root, {&CSubSystemRunner::onInitializing}),
          calibrating(r, &running, &root, {&CSubSystemRunner::onCalibrating}),
          modeChangePrepared(r, &running, &root, {&CSubSystemRunner::onModeChangePrepared}),
          enteringRunMode(r, &running, &root,
                          {&CSubSystemRunner::onEnteringRunMode, &CSubSystemRunner::enterEnteringRunMode,
                           &CSubSystemRunner::exitEnteringRunMode}),
          runModeEntered(r, &running, &root, {&CSubSystemRunner::onRunModeEntered}),
          fatalErrorOccured(r, &root, &root,
                            {&CSubSystemRunner::onFatalErrorOccured, &CSubSystemRunner::enterFatalErrorOccured}),
          terminationPrepared(r, &root, &root,
                              {&CSubSystemRunner::onTerminationPrepared, &CSubSystemRunner::enterTerminationPrepared}),
          terminating(r, &root, &root,
                      {&CSubSystemRunner::onTerminating, &CSubSystemRunner::enterTerminating,
                       &CSubSystemRunner::exitTerminating})
    {
    }
    FwComponentState root;
    Leaf registered;
    OrState booting;
    Leaf subSystemCreated;
    Leaf relationsResolved;
    Leaf configurationRead;
    OrState running;
    Leaf initializing;
    Leaf calibrating;
    Leaf modeChangePrepared;
    Leaf enteringRunMode;
    Leaf runModeEntered;
    Leaf fatalErrorOccured;
    Leaf terminationPrepared;
    Leaf terminating;
};

// The subsystem must not be null, since its thread is read before the body runs. startBehavior
// comes last: events can be handled from then on, and the handlers need the states and the
// booster.
CSubSystemRunner::CSubSystemRunner(SYMI::ISubSystemMGR* subsystem, SYMI::IManagerCB* systemManager)
    : FwReactive(subsystem->getThread()), m_subsystem(subsystem), m_systemManager(systemManager)
{
    m_states = std::make_unique<States>(this);
    setRootState(&m_states->root);
    m_booster = std::make_unique<THM::CTHMThreadPriorityBooster>(getThread());
    startBehavior();
}

void CSubSystemRunner::enterRootDefault()
{
    // A statechart that already has an active state is left as it is.
    if (m_states->root.getSubState() == nullptr) {
        go(&m_states->registered);
    }
}

CSubSystemRunner::~CSubSystemRunner()
{
    // The root is detached before m_states goes, because members are destroyed ahead of the base
    // class that was given the pointer. After finish m_subsystem is null and the delete does
    // nothing; it takes effect only for a runner destroyed before its statechart has ended.
    setRootState(nullptr);
    delete m_subsystem;
}

const char* CSubSystemRunner::getName() const
{
    return m_subsystem != nullptr ? m_subsystem->getName() : "???";
}

void CSubSystemRunner::go(FwState* target)
{
    FWK::changeState(&m_states->root, target);
}

// --- requests of the system manager -------------------------------------------------------

void CSubSystemRunner::post(FwEvent* event, bool mustSucceed)
{
    bool posted = send(event);
    // A refused event still belongs to the sender, so it is deleted here. mustSucceed then decides
    // whether the refusal is fatal.
    if (!posted) {
        delete event;
    }
    if (mustSucceed) {
        TCSI_ASSERT(posted);
    }
}

void CSubSystemRunner::sendNextStep()
{
    // In EnteringRunMode the next step leads to doStart, which reports nothing, so no reportDone
    // would undo a boost made here. The flag is atomic because the runner's thread sets it and the
    // system manager's thread reads it.
    if (!m_inEnteringRunMode.load()) {
        m_booster->boost();
    }
    auto* event = new evSYMNextStep;
    event->requestTime = timeStamp();
    post(event, true);
}

void CSubSystemRunner::sendEnterRunMode(std::int32_t runMode, std::int32_t subMode)
{
    m_booster->boost();
    auto* event = new evSYMEnterRunMode;
    event->requestTime = timeStamp();
    event->runMode = runMode;
    event->subMode = subMode;
    post(event, true);
}

void CSubSystemRunner::sendPrepareModeChange(std::int32_t runMode, std::int32_t subMode)
{
    m_booster->boost();
    auto* event = new evSYMPrepareModeChange;
    event->requestTime = timeStamp();
    event->runMode = runMode;
    event->subMode = subMode;
    post(event, true);
}

void CSubSystemRunner::sendSystemCalibrated()
{
    post(new evSYMSystemCalibrated, true);
}

void CSubSystemRunner::sendSystemInitialized()
{
    post(new evSYMSystemInitialized, true);
}

void CSubSystemRunner::sendTerminate()
{
    post(new evSYMTerminate, true);
}

void CSubSystemRunner::sendFatalError()
{
    // A refused post is tolerated here, unlike for the other requests: the error is broadcast to
    // all runners, whatever state they are in.
    post(new evSYMFatalError, false);
}

// --- steps ----------------------------------------------------------------------------------

void CSubSystemRunner::trace(const std::string& text) const
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, text);
}

void CSubSystemRunner::traceCall(const char* callText) const
{
    trace(std::string(getName()) + callText);
}

void CSubSystemRunner::traceStepElapsed(const std::string& stepText) const
{
    std::int64_t now = timeStamp();
    // Two durations are handed over, that of the call and the time the request waited before it. A
    // request posted 3 ms before the call and confirmed 7 ms after its start gives 7 and 3. An
    // empty text means there is nothing to trace.
    std::string line =
        formatStepElapsed(getName(), stepText, elapsedMs(m_callStart, now), elapsedMs(m_requestTime, m_callStart));
    if (!line.empty()) {
        trace(line);
    }
}

// Called while the runner handles the system manager's request for the step: the request's
// time stamp comes with its event (it is taken on the system manager's thread).
void CSubSystemRunner::startCall(const char* stepText)
{
    // Valid only in a handler of a request that carries a time stamp: next step, enter run mode or
    // prepare mode change. The values must outlast the handler, because onStepDone reads them when
    // the token ends.
    m_callStart = timeStamp();
    m_requestTime = static_cast<CSymEvent*>(getCurrentEvent())->requestTime;
    m_stepName = stepText;
}

// The token calls back the runner, not the system manager, so that a confirmation is timed and the
// priority restored on its way.
SYMI::CConfirmationTokenPtr CSubSystemRunner::newToken()
{
    return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(this));
}

void CSubSystemRunner::reportDone()
{
    m_systemManager->onStepDone();
    m_booster->restore();
}

void CSubSystemRunner::reportFailed()
{
    m_systemManager->onStepFailed();
    m_booster->restore();
}

void CSubSystemRunner::onStepDone()
{
    traceStepElapsed(m_stepName);
    reportDone();
}

void CSubSystemRunner::onStepFailed()
{
    traceStepElapsed(m_stepName);
    reportFailed();
}

// --- states ---------------------------------------------------------------------------------

std::int32_t CSubSystemRunner::onRegistered(std::int32_t id)
{
    if (id == kEvSYMNextStep) {
        traceCall("->doCreateSubSystem()");
        startCall("CreatingSubSystem");
        m_subsystem->doCreateSubSystem();
        traceStepElapsed(m_stepName);
        // The state changes before the report, so the request that answers the report finds the
        // runner one state further.
        go(&m_states->subSystemCreated);
        reportDone();
        return kConsumed;
    }
    if (id == kEvSYMTerminate) {
        // Termination before the subsystem was ever created: there is nothing to prepare or
        // to terminate, so both passes are confirmed at once and the runner ends.
        ++m_terminateRequestsWhileRegistered;
        if (m_terminateRequestsWhileRegistered >= 2) {
            // finish reports the step itself, so the second request is confirmed exactly once.
            finish();
        } else {
            reportDone();
        }
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CSubSystemRunner::onSubSystemCreated(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    traceCall("->doResolveRelations()");
    startCall("ResolvingRelations");
    bool resolved = m_subsystem->doResolveRelations();
    traceStepElapsed(m_stepName);
    if (resolved) {
        go(&m_states->relationsResolved);
        reportDone();
    } else {
        // The state stays as it is. The failure makes the system manager send a fatal error to all
        // runners, and onBooting takes this runner's.
        reportFailed();
    }
    return kConsumed;
}

std::int32_t CSubSystemRunner::onRelationsResolved(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    traceCall("->doReadConfiguration()");
    startCall("ReadingConfiguration");
    bool read = m_subsystem->doReadConfiguration();
    traceStepElapsed(m_stepName);
    if (read) {
        go(&m_states->configurationRead);
        reportDone();
    } else {
        reportFailed();
    }
    return kConsumed;
}

std::int32_t CSubSystemRunner::onConfigurationRead(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    // From here on the runner is inside running, so a termination or fatal error that comes while
    // the token is outstanding goes through doLeaveRunning. The step ends with the token, not with
    // the return of the call.
    go(&m_states->initializing);
    traceCall("->doInitialize()");
    startCall("Initializing");
    m_subsystem->doInitialize(newToken());
    return kConsumed;
}

std::int32_t CSubSystemRunner::onBooting(std::int32_t id)
{
    if (id == kEvSYMFatalError) {
        go(&m_states->fatalErrorOccured);
        return kConsumed;
    }
    if (id == kEvSYMTerminate) {
        // A termination that comes before the subsystem has booted ends it all the same.
        go(&m_states->terminationPrepared);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CSubSystemRunner::onInitializing(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    go(&m_states->calibrating);
    traceCall("->doCalibrate()");
    startCall("Calibrating");
    m_subsystem->doCalibrate(newToken());
    return kConsumed;
}

std::int32_t CSubSystemRunner::onCalibrating(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    go(&m_states->modeChangePrepared);
    traceCall("->doPostCalibrate()");
    startCall("PostCalibrating");
    m_subsystem->doPostCalibrate(newToken());
    return kConsumed;
}

// Reached after post-calibration and after a prepared mode change alike, so the first run mode and
// later ones are entered the same way.
std::int32_t CSubSystemRunner::onModeChangePrepared(std::int32_t id)
{
    if (id != kEvSYMEnterRunMode) {
        return kNotConsumed;
    }
    auto* event = static_cast<CSymEvent*>(getCurrentEvent());
    // Entering the state sets m_inEnteringRunMode before the token exists. The flag is therefore
    // up before this step can be confirmed and the system manager can send the next step that
    // checks it.
    go(&m_states->enteringRunMode);
    std::string runModeText = SYMI::getRunModeString(event->runMode, event->subMode);
    trace(std::string(getName()) + "->doEnterRunMode(" + runModeText + ")");
    startCall("EnteringRunMode");
    m_subsystem->doEnterRunMode(event->runMode, event->subMode, newToken());
    return kConsumed;
}

void CSubSystemRunner::enterEnteringRunMode()
{
    m_inEnteringRunMode = true;
}

void CSubSystemRunner::exitEnteringRunMode()
{
    m_inEnteringRunMode = false;
}

std::int32_t CSubSystemRunner::onEnteringRunMode(std::int32_t id)
{
    if (id != kEvSYMNextStep) {
        return kNotConsumed;
    }
    // The boost ends here because no report follows that would end it: doStart is timed but not
    // confirmed, and the system manager does not wait for it.
    m_booster->restore();
    go(&m_states->runModeEntered);
    traceCall("->doStart()");
    startCall("Starting");
    m_subsystem->doStart();
    traceStepElapsed(m_stepName);
    return kConsumed;
}

std::int32_t CSubSystemRunner::onRunModeEntered(std::int32_t id)
{
    if (id != kEvSYMPrepareModeChange) {
        return kNotConsumed;
    }
    auto* event = static_cast<CSymEvent*>(getCurrentEvent());
    go(&m_states->modeChangePrepared);
    traceCall("->doPrepareModeChange()");
    startCall("PreparingModeChange");
    m_subsystem->doPrepareModeChange(event->runMode, event->subMode, newToken());
    return kConsumed;
}

// Shared by the leaves from Initializing to RunModeEntered. doLeaveRunning has to come before the
// transition, because entering the new state already calls doPrepareTerminate or onFatalError.
std::int32_t CSubSystemRunner::onRunning(std::int32_t id)
{
    switch (id) {
    case kEvSYMTerminate:
        m_subsystem->doLeaveRunning();
        go(&m_states->terminationPrepared);
        return kConsumed;
    case kEvSYMFatalError:
        m_subsystem->doLeaveRunning();
        go(&m_states->fatalErrorOccured);
        return kConsumed;
    case kEvSYMSystemCalibrated:
        m_subsystem->onSystemCalibrated();
        return kConsumed;
    case kEvSYMSystemInitialized: {
        std::int64_t start = timeStamp();
        m_subsystem->onSystemInitialized();
        std::int64_t ms = elapsedMs(start, timeStamp());
        // The limit itself is not traced: 5 ms gives no line, 6 ms does.
        if (ms > kSlowSystemInitializedMs) {
            trace(std::string(getName()) + "->onSystemInitialized()" + " elapsed " + std::to_string(ms) + " ms");
        }
        return kConsumed;
    }
    default:
        return kNotConsumed;
    }
}

void CSubSystemRunner::enterFatalErrorOccured()
{
    m_subsystem->onFatalError();
}

std::int32_t CSubSystemRunner::onFatalErrorOccured(std::int32_t id)
{
    if (id != kEvSYMTerminate) {
        return kNotConsumed;
    }
    // Entering TerminationPrepared answers this first request, so a failed subsystem goes through
    // the same two passes as a running one.
    go(&m_states->terminationPrepared);
    return kConsumed;
}

void CSubSystemRunner::enterTerminationPrepared()
{
    traceCall("->doPrepareTerminate()");
    // The confirmation goes straight to the system manager: no elapsed time, no restore.
    m_subsystem->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(m_systemManager)));
}

std::int32_t CSubSystemRunner::onTerminationPrepared(std::int32_t id)
{
    if (id != kEvSYMTerminate) {
        return kNotConsumed;
    }
    traceCall("->doTerminate()");
    m_subsystem->doTerminate();
    // Nothing is reported yet. The report comes from finish once the 5 ms delay is over, so the
    // system manager turns to the next subsystem only after this one is deleted.
    go(&m_states->terminating);
    return kConsumed;
}

void CSubSystemRunner::enterTerminating()
{
    getThread()->scheduleTimeout(kTerminateDelayMs, kTerminateTimeoutId, this);
}

void CSubSystemRunner::exitTerminating()
{
    getThread()->unscheduleTimeout(kTerminateTimeoutId, this);
}

// The end of the runner: the subsystem manager goes first, then the system manager hears that
// the step is done, so that managers are destroyed strictly one after the other, back to front.
void CSubSystemRunner::finish()
{
    delete m_subsystem;
    m_subsystem = nullptr;
    reportDone();
    // Has to be last: the framework deletes the runner once its statechart has ended, and
    // reportDone still uses its members.
    setReachedTerminate();
}

std::int32_t CSubSystemRunner::onTerminating(std::int32_t id)
{
    // Timeouts share one event id, so the timeout id must match as well.
    if (id != FwEvent::kTimeoutEventId ||
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kTerminateTimeoutId) {
        return kNotConsumed;
    }
    // There is no target state to go to, so the state is left by hand: exitState cancels the
    // timeout, and the root is emptied before the runner ends.
    m_states->terminating.exitState();
    m_states->root.setSubState(nullptr);
    finish();
    return kConsumed;
}

} // namespace SYM
