/*
 * Turns shaft-window, drive, clutch, parameter and timer messages into events of a hierarchical
 * statechart that judges whether the upper thread moves. Sensor readings only set the latch
 * m_threadSeen; state handlers consume it at their next check, so movement between two checks is
 * not lost. Receivers dispatch synchronously through generate, while the two mode-change events
 * come through the thread's queue into handleEvent; both paths end in settle, which reports a
 * break once the misses reach the limit. Latch and counters are shared without a lock, so
 * everything has to stay on the manager's thread.
 */
#include "drives/UTOQel/CUpperThreadObserver.h"

#include "drives/UTOQel/UtoTrace.h"
#include "drives/UTOQel/evUTOEnterSRCMode.h"
#include "drives/UTOQel/evUTOPrepareModeChange.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "messaging/EXMI/CKVD_ThreadBreak.h"
#include "messaging/EXMI/IExmMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <optional>
#include <string>

namespace UTOQel {

MMU_DEFINE_POOLED_CLASS(evUTOEnterSRCMode, evUTOEnterSRCMode::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evUTOPrepareModeChange, evUTOPrepareModeChange::kPoolSize)

namespace {

// A message timer counts at most 65535 ticks of 10 ms.
constexpr std::uint32_t kMaxTimerMs = 655350;

// The bool of a parameter's TEMP layer with fall-through, when it holds one.
std::optional<bool> boolOf(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isBool()) {
        return std::nullopt;
    }
    return value->getBool();
}

// A parameter that was not delivered yet, or holds no bool, counts as false.
bool lastDeliveredTrue(std::uint16_t id)
{
    return boolOf(PARI::CMsgPARParameterChanged::getParameter(id)).value_or(false);
}

} // namespace

// With a choice, the composite runs its own entry first and the chosen action then enters a
// substate. Each choice must therefore end in a substate's enterDefault, or no leaf would become
// active.
void CUpperThreadObserverOrState::enterDefault()
{
    if (m_choice == nullptr) {
        COrState::enterDefault();
        return;
    }
    enterState();
    (m_owner->*m_choice)();
}

// The expiry carries no state of its own: eServiceCheckTimeout means whatever the active leaf of
// the service test makes of it.
void CUpperThreadObserver::CStateTimer::onTimeout(MSGI::CMsgTimer*)
{
    m_owner.generate(m_eventId);
}

using Self = CUpperThreadObserver;

// Each action list reads handler, entry, exit, and leaves also take the root. The parent argument
// builds the hierarchy, so an event that a leaf does not consume can be handled by an enclosing
// state.
CUpperThreadObserver::CUpperThreadObserver(FwThread* thread)
    : FwReactive(thread, false), TCSI::CObservableReactive("CUpperThreadObserver"),
      m_serviceCheckTimer(*this, eServiceCheckTimeout), m_noThreadTimer(*this, eNoThreadTimeout),
      m_normalOperation(this, &m_root, {&Self::onNormalOperation}),
      m_disable(this, &m_normalOperation, &m_root, {&Self::onDisable, &Self::entryMonitorIsDisable}),
      m_enable(this, &m_normalOperation, {&Self::onEnable, &Self::entryEnable, &Self::exitEnable}),
      m_stopped(this, &m_enable, &m_root, {&Self::onStopped}),
      m_running(this, &m_enable, {&Self::onRunning, &Self::entryMonitorIsEnable}, &Self::chooseRunning),
      m_preObserving(this, &m_running, &m_root, {&Self::onPreObserving}),
      m_observing(this, &m_running, {&Self::onObserving, &Self::EntryObserving}, &Self::chooseObserving),
      m_threadNotDetected(this, &m_observing, &m_root, {&Self::onThreadNotDetected}),
      m_threadDetected(this, &m_observing, &m_root,
                       {&Self::onThreadDetected, &Self::entryThreadDetected, &Self::exitThreadDetected}),
      m_errorDetected(this, &m_observing, &m_root, {}), m_tackora(this, &m_running, &m_root, {&Self::onTackora}),
      m_serviceTest(this, &m_root, {&Self::onServiceTest}, &Self::chooseServiceTest),
      m_threadStateUnknown(this, &m_serviceTest, &m_root,
                           {&Self::onThreadStateUnknown, &Self::startServiceCheck, &Self::stopServiceCheck}),
      m_threadDetectedFrame(this, &m_serviceTest,
                            {&Self::onThreadDetectedFrame, &Self::startNoThreadTimeout, &Self::stopNoThreadTimeout}),
      m_awaitingConfirmation(this, &m_threadDetectedFrame, &m_root,
                             {&Self::onAwaitingConfirmation, &Self::startServiceCheck, &Self::stopServiceCheck}),
      m_signalReceived(this, &m_serviceTest, &m_root,
                       {&Self::onSignalReceived, &Self::startServiceCheck, &Self::stopServiceCheck})
{
    // Only composites without a choice function need a default here; Running, Observing and
    // ServiceTest pick their substate through their choose function.
    m_root.setDefault(&m_normalOperation);
    m_normalOperation.setDefault(&m_disable);
    m_enable.setDefault(&m_stopped);
    m_threadDetectedFrame.setDefault(&m_awaitingConfirmation);
    setRootState(&m_root);
}

CUpperThreadObserver::~CUpperThreadObserver()
{
    // The timers stop first, so that no time-out reaches a statechart that is being taken down.
    stopTimer();
    m_serviceCheckTimer.stopTimer();
    m_noThreadTimer.stopTimer();
    // exitEnable may not have run when the observer is destroyed while enabled; the flag tells
    // whether the window is still registered.
    if (m_windowRegistered) {
        unregisterWindow(kWindowName);
    }
    setRootState(nullptr);
}

void CUpperThreadObserver::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ErrorTriggerCount", m_errorTriggerCount);
    SERI::addSimple(context, "PreObservingCount", m_preObservingCount);
}

bool CUpperThreadObserver::start()
{
    // The statechart has to run before anything below produces an event, because generate drops
    // events until then.
    if (m_sensor == nullptr || !startBehavior()) {
        return false;
    }
    static_cast<void>(m_sensor->check());
    static_cast<void>(m_sensor->open());
    // Subscribing before reading the last value leaves no gap in which a change could be missed.
    // Getting the same value twice is harmless, since only Disable reacts to eToActivate and only
    // Enable to eToDeactivate.
    registerParameter(kMonitorIsOn, true);
    // The set "UTO" announced the monitor switch when it was loaded, before this subscription:
    // its last delivered value counts as the first message (see NOTE 1).
    if (const std::optional<bool> on = boolOf(PARI::CMsgPARParameterChanged::getParameter(kMonitorIsOn))) {
        generate(*on ? eToActivate : eToDeactivate);
    }
    startCyclicTimer(kSamplingMs);
    return true;
}

bool CUpperThreadObserver::queueEnterSRCMode()
{
    // Unlike generate, this does not change the state within the call; the transition happens when
    // the thread takes the event from its queue.
    return FwReactive::send(new evUTOEnterSRCMode(this));
}

bool CUpperThreadObserver::queuePrepareModeChange()
{
    return FwReactive::send(new evUTOPrepareModeChange(this));
}

// --- operations ---------------------------------------------------------------------------------

void CUpperThreadObserver::sample()
{
    std::int32_t read = 0;
    // A failed read leaves both the latch and the last value as they were, so it counts neither as
    // movement nor as a change.
    if (m_sensor == nullptr || !m_sensor->read(read)) {
        return;
    }
    const auto value = static_cast<std::uint32_t>(read);
    // The first successful reading is sent whatever its value, because there is no earlier one to
    // compare with.
    if (m_lastSensorValue.isNull() || m_lastSensorValue.getValue() != value) {
        CMsgUTOSensorValueChangedSender::send(value);
    }
    m_lastSensorValue = PARI::CNullableValue<std::uint32_t>(value);
    // A zero never clears the latch: readings 0, 1, 0 between two checks still count as movement
    // at the next check.
    if (value != 0) {
        m_threadSeen = PARI::CNullableValue<bool>(true);
    }
}

// Reading the latch also clears it, so a second call for the same check returns false unless a new
// sample came in between. A latch that was never set reads as false.
bool CUpperThreadObserver::takeThreadSeen()
{
    if (m_threadSeen.isNull() || !m_threadSeen.getValue()) {
        return false;
    }
    m_threadSeen = PARI::CNullableValue<bool>(false);
    return true;
}

namespace {

// Taking the sender base by reference selects the parameter message's send, as the observer
// inherits more than one function of that name.
void publish(PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender& sender, std::uint16_t id, bool value)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                      PARI::VariantPtr(new PARI::CVariant(false)),
                                                      PARI::VariantPtr(new PARI::CVariant(true))));
    sender.send(PARI::ParameterConstPtr(parameter));
}

} // namespace

// The flag suppresses repeats until exitThreadDetected clears it. If PreObserving has already
// announced the thread, the first entry into ThreadDetected after it therefore sends nothing.
void CUpperThreadObserver::setTiedOn()
{
    if (m_tiedOnSent) {
        return;
    }
    publish(*this, kTiedOn, true);
    g_trace.line(TCSI::kTraceInfo, ">>> CUpperThreadObserver::setTiedOn ");
    m_tiedOnSent = true;
}

void CUpperThreadObserver::publishThreadDetected(bool detected)
{
    publish(*this, kThreadDetected, detected);
}

void CUpperThreadObserver::reportThreadBreak()
{
    // Both switches are read at the moment of the report, so a change of kThreadlessStitching
    // takes effect without a subscription of its own. settle moves on to ErrorDetected even when
    // the report is suppressed here.
    if (!lastDeliveredTrue(kMonitorIsOn) || lastDeliveredTrue(kThreadlessStitching)) {
        return;
    }
    // The exception manager does not trace thread breaks (the screen shows them): say it here.
    g_trace.line(TCSI::kTraceInfo, "CUpperThreadObserver: thread break");
    if (m_exceptionManager != nullptr) {
        m_exceptionManager->onException(new EXMI::CKVD_ThreadBreak("Fehler UTO"));
    }
}

// The product is formed in 64 bits because a large count would overflow 32 bits before the cut.
// The default 5 gives 250 ms; 13107 gives exactly 655350 ms, and any higher count gets that same
// value.
std::uint32_t CUpperThreadObserver::noThreadTimeoutMs() const
{
    // A count the timer cannot run is cut to its longest time-out rather than stopping the program.
    const std::uint64_t ms = std::uint64_t{m_errorTriggerCount} * kServiceCheckMs;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, kMaxTimerMs));
}

// --- receivers ----------------------------------------------------------------------------------

void CUpperThreadObserver::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    // Leaving the window is ignored as well, so one pass of the shaft makes one check.
    if (message->getWindowName() != kWindowName || !message->isInWindow()) {
        return;
    }
    // Sampling comes before the check so that the reading at this shaft position already counts in
    // it.
    sample();
    generate(eToCheckThread);
}

void CUpperThreadObserver::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    // The State of this message, not the class's last one: a quick 1 then 0 would otherwise read
    // 0 twice and hide the run.
    switch (message->getState()) {
    case UMSI::eUMSDrive_Positioning:
        generate(eToDriveStarted);
        break;
    case UMSI::eUMSDrive_AtRest:
        generate(eToDriveStopped);
        break;
    default:
        g_trace.line(TCSI::kTraceError, "CUpperThreadObserver: drive state " + std::to_string(message->getState()) +
                                            " is neither 0 nor 1");
        break;
    }
}

void CUpperThreadObserver::onMsgNBCStateChanged(NBCI::CMsgNBCStateChanged* message)
{
    // Only Observing and Tackora react to these two events; in the other states they have no
    // effect.
    generate(message->isClutched() ? eToNBCDeactivated : eToNBCActivated);
}

void CUpperThreadObserver::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    // Other parameters are filtered out here, and a monitor value that is not a bool leaves the
    // state unchanged.
    if (parameter.isNull() || parameter->getId() != kMonitorIsOn) {
        return;
    }
    if (const std::optional<bool> on = boolOf(parameter)) {
        generate(*on ? eToActivate : eToDeactivate);
    }
}

// The 100 ms tick only feeds the latch. Checks are made by the shaft window or, in the service
// test, by the service timer.
void CUpperThreadObserver::onTimeout(MSGI::CMsgTimer*)
{
    sample();
}

// --- statechart ---------------------------------------------------------------------------------

std::int32_t CUpperThreadObserver::handleEvent(FwEvent* event)
{
    // A queued event can lead back into ThreadNotDetected through the history of NormalOperation,
    // hence the settle after it.
    const std::int32_t result = FwReactive::handleEvent(event);
    settle();
    return result;
}

void CUpperThreadObserver::generate(std::int32_t eventId)
{
    if (!isBehaviorStarted()) {
        return;
    }
    dispatchToRoot(eventId);
    settle();
}

// ThreadNotDetected's completion transition, evaluated after every entry.
void CUpperThreadObserver::settle()
{
    // With the default trigger count 5, the first miss after ThreadDetected sets the count to 1
    // and four more bring it to 5, so the fifth check in a row without movement reports.
    // ErrorDetected has no handler of its own, so further checks do not report again; stopping the
    // drive or switching the monitor off leaves it.
    if (m_threadNotDetected.isActive() && m_errorCount >= m_errorTriggerCount) {
        reportThreadBreak();
        FWK::changeState(&m_root, &m_errorDetected);
    }
}

CUpperThreadObserver::EState CUpperThreadObserver::getState() const
{
    // Only leaves are listed, since an active composite is always represented by its active leaf.
    // eNone results while no leaf is active, such as before start.
    const struct {
        const FwState* state;
        EState name;
    } leaves[] = {
        {&m_disable, EState::eDisable},
        {&m_stopped, EState::eStopped},
        {&m_preObserving, EState::ePreObserving},
        {&m_threadNotDetected, EState::eThreadNotDetected},
        {&m_threadDetected, EState::eThreadDetected},
        {&m_errorDetected, EState::eErrorDetected},
        {&m_tackora, EState::eTackora},
        {&m_threadStateUnknown, EState::eThreadStateUnknown},
        {&m_awaitingConfirmation, EState::eAwaitingConfirmation},
        {&m_signalReceived, EState::eSignalReceived},
    };
    for (const auto& leaf : leaves) {
        if (leaf.state->isActive()) {
            return leaf.name;
        }
    }
    return EState::eNone;
}

std::int32_t CUpperThreadObserver::onNormalOperation(std::int32_t eventId)
{
    if (eventId != eEnterSRCMode) {
        return kNotConsumed;
    }
    // The leaf has to be stored before the change, which makes a leaf of ServiceTest the active
    // one. A repeated eEnterSRCMode inside ServiceTest is not handled there and so cannot
    // overwrite the history.
    m_normalOperationHistory = m_root.getActiveLeaf();
    FWK::changeState(&m_root, &m_serviceTest);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onDisable(std::int32_t eventId)
{
    if (eventId != eToActivate) {
        return kNotConsumed;
    }
    // This enters Stopped even if the drive is already turning; the checks begin with the next
    // eToDriveStarted.
    FWK::changeState(&m_root, &m_enable);
    return kConsumed;
}

// Handled at the composite, so switching the monitor off works from Stopped as well as from every
// state below Running.
std::int32_t CUpperThreadObserver::onEnable(std::int32_t eventId)
{
    if (eventId != eToDeactivate) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_disable);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onStopped(std::int32_t eventId)
{
    if (eventId != eToDriveStarted) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_running);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onRunning(std::int32_t eventId)
{
    if (eventId != eToDriveStopped) {
        return kNotConsumed;
    }
    // Applies to Tackora and ErrorDetected too. The next start goes through chooseRunning and
    // therefore begins with PreObserving again.
    FWK::changeState(&m_root, &m_stopped);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onPreObserving(std::int32_t eventId)
{
    if (eventId != eToCheckThread) {
        return kNotConsumed;
    }
    // The comparison uses the counter before its increment. With the default 10, checks 1 to 10
    // stay here and the 11th goes on to Observing; with 0 the first check already does.
    const bool stay = m_preObservingCounter < m_preObservingCount;
    ++m_preObservingCounter;
    // The first check after a start does not touch the latch, so movement latched by then is still
    // there for whatever reads it next.
    if (m_preObservingCounter > 1 && takeThreadSeen()) {
        setTiedOn();
    }
    if (stay) {
        FWK::changeState(&m_root, &m_preObserving);
    } else {
        m_errorCount = 0;
        FWK::changeState(&m_root, &m_observing);
    }
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onObserving(std::int32_t eventId)
{
    if (eventId != eToNBCActivated) {
        return kNotConsumed;
    }
    // Stored before the change for the same reason as in onNormalOperation. The leaf may be
    // ErrorDetected, which is then resumed after the pause.
    m_observingHistory = m_root.getActiveLeaf();
    FWK::changeState(&m_root, &m_tackora);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onThreadNotDetected(std::int32_t eventId)
{
    if (eventId != eToCheckThread) {
        return kNotConsumed;
    }
    if (takeThreadSeen()) {
        FWK::changeState(&m_root, &m_threadDetected);
    } else {
        ++m_errorCount;
        // Re-entering the same state keeps m_errorCount; settle compares it with the limit as soon
        // as this handler has returned.
        FWK::changeState(&m_root, &m_threadNotDetected);
    }
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onThreadDetected(std::int32_t eventId)
{
    if (eventId != eToCheckThread) {
        return kNotConsumed;
    }
    if (takeThreadSeen()) {
        FWK::changeState(&m_root, &m_threadDetected);
    } else {
        // This check is itself the first miss, so a trigger count of 1 reports a break at once.
        m_errorCount = 1;
        FWK::changeState(&m_root, &m_threadNotDetected);
    }
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onTackora(std::int32_t eventId)
{
    if (eventId != eToNBCDeactivated) {
        return kNotConsumed;
    }
    // Resuming ThreadNotDetected keeps the misses from before the pause: 3 then and 2 afterwards
    // reach a limit of 5. Sampling goes on during the pause, so movement latched meanwhile counts
    // at the first check after it.
    FWK::changeState(&m_root, m_observingHistory != nullptr ? m_observingHistory : &m_observing);
    return kConsumed;
}

// Outside ServiceTest nothing consumes ePrepareModeChange, so it may be queued at any mode change.
std::int32_t CUpperThreadObserver::onServiceTest(std::int32_t eventId)
{
    if (eventId != ePrepareModeChange) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, m_normalOperationHistory != nullptr ? m_normalOperationHistory : &m_normalOperation);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onThreadStateUnknown(std::int32_t eventId)
{
    if (eventId != eServiceCheckTimeout) {
        return kNotConsumed;
    }
    if (takeThreadSeen()) {
        publishThreadDetected(true);
        FWK::changeState(&m_root, &m_signalReceived);
    } else {
        // The self-transition is needed: its entry action starts the time-out for the next 50 ms
        // check.
        FWK::changeState(&m_root, &m_threadStateUnknown);
    }
    return kConsumed;
}

// Reached only if no movement was found for the whole time-out; until then the last published
// value remains true.
std::int32_t CUpperThreadObserver::onThreadDetectedFrame(std::int32_t eventId)
{
    if (eventId != eNoThreadTimeout) {
        return kNotConsumed;
    }
    publishThreadDetected(false);
    FWK::changeState(&m_root, &m_threadStateUnknown);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onAwaitingConfirmation(std::int32_t eventId)
{
    if (eventId != eServiceCheckTimeout) {
        return kNotConsumed;
    }
    // Nothing is published here, because a return to SignalReceived means that the published true
    // still holds.
    FWK::changeState(&m_root, takeThreadSeen() ? &m_signalReceived : &m_awaitingConfirmation);
    return kConsumed;
}

std::int32_t CUpperThreadObserver::onSignalReceived(std::int32_t eventId)
{
    if (eventId != eServiceCheckTimeout) {
        return kNotConsumed;
    }
    if (takeThreadSeen()) {
        FWK::changeState(&m_root, &m_signalReceived);
    } else {
        // The first check without movement only starts the longer no-thread time-out, which keeps
        // a brief gap from switching the published value off and on.
        FWK::changeState(&m_root, &m_threadDetectedFrame);
    }
    return kConsumed;
}

void CUpperThreadObserver::entryMonitorIsDisable()
{
    g_trace.line(TCSI::kTraceInfo, ">>> CUpperThreadObserver::entryMonitorIsDisable");
}

void CUpperThreadObserver::entryMonitorIsEnable()
{
    g_trace.line(TCSI::kTraceInfo, ">>> CUpperThreadObserver::entryMonitorIsEnable");
}

void CUpperThreadObserver::EntryObserving()
{
    g_trace.line(TCSI::kTraceInfo, ">>> CUpperThreadObserver::EntryObserving ");
}

void CUpperThreadObserver::entryEnable()
{
    registerWindow(kWindowName, 0);
    m_windowRegistered = true;
}

void CUpperThreadObserver::exitEnable()
{
    unregisterWindow(kWindowName);
    m_windowRegistered = false;
}

void CUpperThreadObserver::entryThreadDetected()
{
    // Any detected movement wipes out earlier misses, so only misses in a row count towards a
    // break.
    m_errorCount = 0;
    setTiedOn();
}

void CUpperThreadObserver::exitThreadDetected()
{
    m_tiedOnSent = false;
}

void CUpperThreadObserver::startServiceCheck()
{
    m_serviceCheckTimer.startTimeout(kServiceCheckMs);
}

void CUpperThreadObserver::stopServiceCheck()
{
    m_serviceCheckTimer.stopTimer();
}

// The time-out belongs to the enclosing state, so the 50 ms repeats of AwaitingConfirmation within
// it do not start it afresh.
void CUpperThreadObserver::startNoThreadTimeout()
{
    m_noThreadTimer.startTimeout(noThreadTimeoutMs());
}

void CUpperThreadObserver::stopNoThreadTimeout()
{
    m_noThreadTimer.stopTimer();
}

void CUpperThreadObserver::chooseRunning()
{
    m_preObservingCounter = 0;
    m_preObserving.enterDefault();
}

// Finding nothing in the latch is counted as the first miss, hence 1 and not 0.
void CUpperThreadObserver::chooseObserving()
{
    if (takeThreadSeen()) {
        m_threadDetected.enterDefault();
    } else {
        m_errorCount = 1;
        m_threadNotDetected.enterDefault();
    }
}

void CUpperThreadObserver::chooseServiceTest()
{
    // Published before any check so that receivers start from false and not from the result of an
    // earlier service run.
    publishThreadDetected(false);
    m_threadStateUnknown.enterDefault();
}

} // namespace UTOQel

// NOTE 1: the manager loads the parameter set "UTO" while the system reads its configuration, and
// the set announces its values then; the observer subscribes only when it is initialised. Without
// the last delivered value the monitor would stay off after every start until the switch was
// changed again.
