#include "drives/USSZB2/CUpperShaftSecurity.h"

#include "drives/USSZB2/CInputPollerContext.h"
#include "drives/USSZB2/UssTrace.h"
#include "framework/TWD/CThreadWatchDog.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace USSZB2 {

CUpperShaftSecurity::CUpperShaftSecurity(FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CUpperShaftSecurity")
{
}

CUpperShaftSecurity::~CUpperShaftSecurity()
{
    if (FwReactive::getThread() != nullptr) {
        for (std::int32_t id : {kWaitCtlTimeoutId, kActivateTimeoutId, kWaitRetriggerTimeoutId}) {
            cancelTimeout(id);
        }
    }
}

void CUpperShaftSecurity::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PollingRate", m_pollingRate);
    SERI::addSimple(context, "TimeOutUSS", m_timeOutUSS);
    SERI::addSimple(context, "TimeWaitCtlMs", m_timeWaitCtlMs);
    SERI::addSimple(context, "WaitRetriggerMs", m_waitRetriggerMs);
    SERI::addSimple(context, "TimeOutMonoFlopMs", m_timeOutMonoFlopMs);
}

void CUpperShaftSecurity::readConfiguration()
{
    // Without a stored form the defaults hold.
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        static_cast<void>(persistence->loadObject(*this, kClassName));
    }
}

bool CUpperShaftSecurity::resolveRelations()
{
    FwThread* thread = FwReactive::getThread();
    m_keyContext = std::make_unique<CInputPollerContext>(kKeyInput, thread, this);
    m_footControlContext = std::make_unique<CInputPollerContext>(kFootControlInput, thread, this);
    m_mainMotorContext = std::make_unique<CInputPollerContext>(kMainMotorInput, thread, this);
    m_monoFlop = std::make_unique<CTriggerMonoFlop>(thread);
    return m_monoFlop->resolveOutputs();
}

void CUpperShaftSecurity::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    TCSI_ASSERT(m_monoFlop != nullptr);
    m_footControlContext->initialize(token);
    m_keyContext->initialize(token);
    m_mainMotorContext->initialize(token);
    m_monoFlop->initialize(m_timeOutMonoFlopMs, token);
    if (!startBehavior()) {
        g_trace.line(TCSI::kTraceError, "the safety circuit's statechart does not start");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
}

void CUpperShaftSecurity::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    for (CInputPollerContext* context : {m_footControlContext.get(), m_keyContext.get(), m_mainMotorContext.get()}) {
        if (context != nullptr) {
            context->deinitialize(token);
        }
    }
    if (m_monoFlop != nullptr) {
        m_monoFlop->stopWatchDog(token);
    }
}

void CUpperShaftSecurity::stop()
{
    if (m_monoFlop != nullptr) {
        m_monoFlop->stop();
    }
}

bool CUpperShaftSecurity::isMainMotorActive() const
{
    return m_mainMotorContext != nullptr && m_mainMotorContext->getValue() != 0;
}

void CUpperShaftSecurity::handleInputChange(CInputPollerContext* context, std::int32_t value)
{
    const bool high = value != 0;
    if (context == m_footControlContext.get()) {
        g_trace.line(TCSI::kTraceInfo, high ? "Input FootControlActive high" : "Input FootControlActive low");
        trigger(high ? toKeySense : toKeyRelease);
    } else if (context == m_keyContext.get()) {
        g_trace.line(TCSI::kTraceInfo, high ? "Input KeySense high" : "Input KeySense low");
        trigger(high ? toKeySense : toKeyRelease);
    } else if (context == m_mainMotorContext.get()) {
        g_trace.line(TCSI::kTraceInfo, high ? "Input MotorStopControl high" : "Input MotorStopControl low");
        trigger(high ? toMotorCtrlOn : toMotorCtrlOff);
    } else {
        TCSI_ASSERT(false); // only the circuit's own contexts report
    }
}

void CUpperShaftSecurity::onMsgUSSSet(USSI::CMsgUSSSet* message)
{
    trigger(message->getActivate() ? toActivateMsg : toDeactivateMsg);
}

void CUpperShaftSecurity::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void CUpperShaftSecurity::enterRootDefault()
{
    TCSI_ASSERT(m_footControlContext != nullptr && m_keyContext != nullptr && m_mainMotorContext != nullptr);
    sendInactive();
    m_footControlContext->start();
    m_keyContext->start();
    m_mainMotorContext->start();
    m_state = ROOT;
    enter(inaktiv);
}

void CUpperShaftSecurity::scheduleTimeout(std::int32_t id, std::int32_t ms)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
    FwReactive::getThread()->scheduleTimeout(ms, id, this);
}

void CUpperShaftSecurity::cancelTimeout(std::int32_t id)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
}

void CUpperShaftSecurity::enter(EState state)
{
    m_state = state;
    switch (state) {
    case waitCTL:
        scheduleTimeout(kWaitCtlTimeoutId, static_cast<std::int32_t>(m_timeWaitCtlMs));
        break;
    case activate:
        scheduleTimeout(kActivateTimeoutId, m_timeOutUSS);
        break;
    case waitRetrigger:
        scheduleTimeout(kWaitRetriggerTimeoutId, m_waitRetriggerMs);
        break;
    case threadFailed:
        g_trace.line(TCSI::kTraceError, "SW Failure - No Retrigger possible");
        break;
    default:
        break;
    }
}

void CUpperShaftSecurity::exit(EState state)
{
    switch (state) {
    case waitCTL:
        cancelTimeout(kWaitCtlTimeoutId);
        break;
    case activate:
        cancelTimeout(kActivateTimeoutId);
        break;
    case waitRetrigger:
        cancelTimeout(kWaitRetriggerTimeoutId);
        break;
    default:
        break;
    }
}

void CUpperShaftSecurity::go(EState target, void (CUpperShaftSecurity::*action)())
{
    exit(m_state);
    const bool insideTrigger = m_state == activate || m_state == hold || m_state == waitRetrigger;
    const bool targetInside = target == activate || target == hold || target == waitRetrigger;
    if (insideTrigger && !targetInside) {
        exit(triggerState);
    }
    if (action != nullptr) {
        (this->*action)();
    }
    enter(target);
}

bool CUpperShaftSecurity::takeTimeout(std::int32_t timeoutId)
{
    if (timeoutId == kWaitCtlTimeoutId && m_state == waitCTL) {
        if (isMainMotorActive()) {
            go(activate, &CUpperShaftSecurity::sendActive);
        } else {
            go(inaktiv, &CUpperShaftSecurity::stopTheTrigger);
        }
        return true;
    }
    if (timeoutId == kActivateTimeoutId && m_state == activate) {
        go(inaktiv, &CUpperShaftSecurity::sendInactiveAndStopTrigger);
        return true;
    }
    if (timeoutId == kWaitRetriggerTimeoutId && m_state == waitRetrigger) {
        go(inaktiv, &CUpperShaftSecurity::stopTriggerAndSendInactive);
        return true;
    }
    return false;
}

std::int32_t CUpperShaftSecurity::dispatchToRoot(std::int32_t eventId)
{
    if (eventId == FwTimeoutEvent::kTimeoutEventId) {
        const auto* timeout = static_cast<FwTimeoutEvent*>(getCurrentEvent());
        return timeout != nullptr && takeTimeout(timeout->getTimeoutId()) ? kConsumed : kNotConsumed;
    }
    const bool inTriggerState = m_state == activate || m_state == hold || m_state == waitRetrigger;
    switch (m_state) {
    case inaktiv:
        if (eventId == toKeySense) {
            go(waitCTL, &CUpperShaftSecurity::startTheTrigger);
            return kConsumed;
        }
        if (eventId == toThreadFailed) {
            go(threadFailed);
            return kConsumed;
        }
        return kNotConsumed;
    case waitCTL:
        if (eventId == toThreadFailed) {
            go(threadFailed, &CUpperShaftSecurity::stopTheTrigger);
            return kConsumed;
        }
        return kNotConsumed;
    case activate:
        if (eventId == toKeySense) {
            go(activate); // leaving and entering again restarts the time-out
            return kConsumed;
        }
        if (eventId == toActivateMsg) {
            go(hold);
            return kConsumed;
        }
        break;
    case hold:
        if (eventId == toDeactivateMsg) {
            go(waitRetrigger);
            return kConsumed;
        }
        break;
    case waitRetrigger:
        if (eventId == toKeySense) {
            go(activate);
            return kConsumed;
        }
        if (eventId == toActivateMsg) {
            go(hold);
            return kConsumed;
        }
        break;
    default:
        return kNotConsumed;
    }
    // The composite triggerState, in any of its substates.
    if (inTriggerState && (eventId == toMotorCtrlOff || eventId == toThreadFailed)) {
        go(eventId == toMotorCtrlOff ? inaktiv : threadFailed, &CUpperShaftSecurity::sendInactiveAndStopTrigger);
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace USSZB2
