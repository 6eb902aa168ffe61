#include "drives/USSZB2/CUpperShaftSecurity.h"

#include "drives/USSZB2/CInputPollerContext.h"
#include "drives/USSZB2/UssTrace.h"
#include "framework/TWD/CThreadWatchDog.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <utility>

namespace USSZB2 {

using Uss = CUpperShaftSecurity;

// The state classes, named so that the monitor's view of the statechart names the active state.
class CUpperShaftSecurity_inaktiv final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};
class CUpperShaftSecurity_waitCTL final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};
class CUpperShaftSecurity_triggerState final : public FWK::COrState<Uss> {
    using COrState::COrState;
};
class CUpperShaftSecurity_activate final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};
class CUpperShaftSecurity_hold final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};
class CUpperShaftSecurity_waitRetrigger final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};
class CUpperShaftSecurity_threadFailed final : public FWK::CLeaf<Uss> {
    using CLeaf::CLeaf;
};

// ROOT over inaktiv (default), waitCTL, triggerState and threadFailed; triggerState over activate,
// hold and waitRetrigger. waitCTL, activate and waitRetrigger run a time-out of their own while
// they are active.
class CUpperShaftSecurity::CStatechart {
public:
    class CRoot : public FWK::CRootState {
    public:
        explicit CRoot(Uss* owner) : m_owner(owner) {}
        void enterDefault() override
        {
            m_owner->startRoot();
            FWK::CRootState::enterDefault();
        }

    private:
        Uss* m_owner;
    };

    explicit CStatechart(Uss* owner)
        : root(owner), inaktiv(owner, &root, &root, {&Uss::onLeaf}),
          waitCTL(owner, &root, &root, {&Uss::onLeaf, &Uss::enterWaitCtl, &Uss::exitWaitCtl}),
          triggerState(owner, &root, {}),
          activate(owner, &triggerState, &root, {&Uss::onLeaf, &Uss::enterActivate, &Uss::exitActivate}),
          hold(owner, &triggerState, &root, {&Uss::onLeaf}),
          waitRetrigger(owner, &triggerState, &root, {&Uss::onLeaf, &Uss::enterWaitRetrigger, &Uss::exitWaitRetrigger}),
          threadFailed(owner, &root, &root, {nullptr, &Uss::enterThreadFailed})
    {
        root.setDefault(&inaktiv);
        triggerState.setDefault(&activate);
    }

    CRoot root;
    CUpperShaftSecurity_inaktiv inaktiv;
    CUpperShaftSecurity_waitCTL waitCTL;
    CUpperShaftSecurity_triggerState triggerState;
    CUpperShaftSecurity_activate activate;
    CUpperShaftSecurity_hold hold;
    CUpperShaftSecurity_waitRetrigger waitRetrigger;
    CUpperShaftSecurity_threadFailed threadFailed;
    // The leaves' rows come before those of triggerState, which hold in each of its substates.
    const FWK::CTransition<Uss> table[14] = {
        {&inaktiv, toKeySense, nullptr, &Uss::startTheTrigger, &waitCTL},
        {&inaktiv, toThreadFailed, nullptr, nullptr, &threadFailed},
        {&waitCTL, toThreadFailed, nullptr, &Uss::stopTheTrigger, &threadFailed},
        {&waitCTL, kTimeout, &Uss::isWaitCtlTimeoutWithMotor, &Uss::sendActive, &activate},
        {&waitCTL, kTimeout, &Uss::isWaitCtlTimeout, &Uss::stopTheTrigger, &inaktiv},
        // Leaving and entering again restarts the time-out.
        {&activate, toKeySense, nullptr, nullptr, &activate},
        {&activate, toActivateMsg, nullptr, nullptr, &hold},
        {&activate, kTimeout, &Uss::isActivateTimeout, &Uss::sendInactiveAndStopTrigger, &inaktiv},
        {&hold, toDeactivateMsg, nullptr, nullptr, &waitRetrigger},
        {&waitRetrigger, toKeySense, nullptr, nullptr, &activate},
        {&waitRetrigger, toActivateMsg, nullptr, nullptr, &hold},
        {&waitRetrigger, kTimeout, &Uss::isWaitRetriggerTimeout, &Uss::stopTriggerAndSendInactive, &inaktiv},
        {&triggerState, toMotorCtrlOff, nullptr, &Uss::sendInactiveAndStopTrigger, &inaktiv},
        {&triggerState, toThreadFailed, nullptr, &Uss::sendInactiveAndStopTrigger, &threadFailed},
    };

private:
    static constexpr std::int32_t kTimeout = FwTimeoutEvent::kTimeoutEventId;
};

CUpperShaftSecurity::CUpperShaftSecurity(FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CUpperShaftSecurity"),
      m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
}

CUpperShaftSecurity::~CUpperShaftSecurity()
{
    setRootState(nullptr);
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

void CUpperShaftSecurity::startRoot()
{
    TCSI_ASSERT(m_footControlContext != nullptr && m_keyContext != nullptr && m_mainMotorContext != nullptr);
    sendInactive();
    m_footControlContext->start();
    m_keyContext->start();
    m_mainMotorContext->start();
}

CUpperShaftSecurity::EState CUpperShaftSecurity::getState() const
{
    const FwState* active = m_statechart->root.getActiveLeaf();
    const std::pair<const FwState*, EState> leaves[] = {
        {&m_statechart->inaktiv, inaktiv},
        {&m_statechart->waitCTL, waitCTL},
        {&m_statechart->activate, activate},
        {&m_statechart->hold, hold},
        {&m_statechart->waitRetrigger, waitRetrigger},
        {&m_statechart->threadFailed, threadFailed},
    };
    return FWK::valueOfLeaf(active, leaves, ROOT);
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

void CUpperShaftSecurity::enterThreadFailed()
{
    g_trace.line(TCSI::kTraceError, "SW Failure - No Retrigger possible");
}

bool CUpperShaftSecurity::isTimeout(std::int32_t timeoutId) const
{
    const auto* timeout = static_cast<const FwTimeoutEvent*>(getCurrentEvent());
    return timeout != nullptr && timeout->getTimeoutId() == timeoutId;
}

std::int32_t CUpperShaftSecurity::onLeaf(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

} // namespace USSZB2
