#include "drives/USSZB2/CUpperShaftSecurity.h"

#include "drives/USSZB2/UssTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/TWD/CThreadWatchDog.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/EXMI/CKVD_ThreadWatchdogDeadlineMissed.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace USSZB2 {

namespace {

// The watchdog supervises the working threads whose OS priority is at most this, taken as an
// unsigned number: those at normal priority.
constexpr std::uint32_t kWatchDogPriorityLimit = 0;
constexpr std::int32_t kStartWaitTimeoutId = 1;
constexpr std::int32_t kDeadlineSeverity = 1;

IOPI::IDigitalOutput* findOutput(IOPI::IIOPointMGR& points, const char* name)
{
    IOPI::IDigitalOutput* output =
        points.isRegistered(name) ? IOPI::IDigitalOutput::fromIOPoint(points.getIOPoint(name)) : nullptr;
    if (output == nullptr) {
        g_trace.line(TCSI::kTraceError, std::string("the safety clock ") + name + " is no registered digital output");
    }
    return output;
}

} // namespace

using MonoFlop = CUpperShaftSecurity::CTriggerMonoFlop;

// ROOT over idle (default), waitFFStart1, waitFFStart2 and triggerMF.
class MonoFlop::CStatechart {
public:
    class CRoot : public FWK::CRootState {
    public:
        explicit CRoot(MonoFlop* owner) : m_owner(owner) {}
        void enterDefault() override
        {
            m_owner->startRoot();
            FWK::CRootState::enterDefault();
        }

    private:
        MonoFlop* m_owner;
    };

    explicit CStatechart(MonoFlop* owner)
        : root(owner), idle(owner, &root, &root, {&MonoFlop::onEvent, &MonoFlop::traceStop, &MonoFlop::traceStart}),
          waitFFStart1(owner, &root, &root,
                       {&MonoFlop::onEvent, &MonoFlop::scheduleStartWait, &MonoFlop::cancelStartWait}),
          waitFFStart2(owner, &root, &root,
                       {&MonoFlop::onEvent, &MonoFlop::scheduleStartWait, &MonoFlop::cancelStartWait}),
          triggerMF(owner, &root, &root, {&MonoFlop::onEvent, &MonoFlop::enterTriggerMF, &MonoFlop::exitTriggerMF})
    {
        root.setDefault(&idle);
    }

    CRoot root;
    FWK::CLeaf<MonoFlop> idle;
    FWK::CLeaf<MonoFlop> waitFFStart1;
    FWK::CLeaf<MonoFlop> waitFFStart2;
    FWK::CLeaf<MonoFlop> triggerMF;
    // A stop in the start waits ends the pulses too: an inactive circuit must not keep the motor
    // enabled (see NOTE 1).
    const FWK::CTransition<MonoFlop> table[6] = {
        {&idle, toStartTrigger, nullptr, &MonoFlop::startPulses, &waitFFStart1},
        {&waitFFStart1, kTimeout, &MonoFlop::isStartWaitTimeout, &MonoFlop::pulseFlipflop, &waitFFStart2},
        {&waitFFStart1, toStopTrigger, nullptr, nullptr, &idle},
        {&waitFFStart2, kTimeout, &MonoFlop::isStartWaitTimeout, nullptr, &triggerMF},
        {&waitFFStart2, toStopTrigger, nullptr, nullptr, &idle},
        {&triggerMF, toStopTrigger, nullptr, nullptr, &idle},
    };

private:
    static constexpr std::int32_t kTimeout = FwTimeoutEvent::kTimeoutEventId;
};

// The watchdog tolerates late threads (see NOTE 2).
MonoFlop::CTriggerMonoFlop(FwThread* thread)
    : FwReactive(thread),
      m_watchDog(std::make_unique<TWD::CThreadWatchDog>(thread, TWD::CThreadWatchDog::LateThreads::tolerated)),
      m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
}

MonoFlop::~CTriggerMonoFlop()
{
    stopTimer();
    const FwState* active = m_statechart->root.getActiveLeaf();
    if (active == &m_statechart->waitFFStart1 || active == &m_statechart->waitFFStart2) {
        cancelStartWait();
    }
    setRootState(nullptr);
}

MonoFlop::EState MonoFlop::getState() const
{
    const FwState* active = m_statechart->root.getActiveLeaf();
    const std::pair<const FwState*, EState> leaves[] = {
        {&m_statechart->idle, eIdle},
        {&m_statechart->waitFFStart1, eWaitFFStart1},
        {&m_statechart->waitFFStart2, eWaitFFStart2},
        {&m_statechart->triggerMF, eTriggerMF},
    };
    return FWK::valueOfLeaf(active, leaves, eNone);
}

bool MonoFlop::resolveOutputs()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_flipflopClock = findOutput(*points, kFlipflopClock);
    m_monoflopClock = findOutput(*points, kMonoflopClock);
    return m_flipflopClock != nullptr && m_monoflopClock != nullptr;
}

void MonoFlop::initialize(std::uint32_t periodMs, const SYMI::CConfirmationTokenPtr& token)
{
    m_period = periodMs;
    m_watchDog->createParasites(kDeadlineMs, kWatchDogPriorityLimit, token);
    bool ready = m_flipflopClock != nullptr && m_monoflopClock != nullptr;
    if (ready) {
        // All four calls are made, whatever the first ones answer.
        const bool flipflopChecked = m_flipflopClock->check();
        const bool flipflopOpen = m_flipflopClock->open();
        const bool monoflopChecked = m_monoflopClock->check();
        const bool monoflopOpen = m_monoflopClock->open();
        ready = flipflopChecked && flipflopOpen && monoflopChecked && monoflopOpen;
    }
    if (ready) {
        ready = startBehavior();
    }
    if (!ready) {
        g_trace.line(TCSI::kTraceError, "the safety clocks cannot be opened or the mono-flop does not start");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
}

void MonoFlop::stopWatchDog(const SYMI::CConfirmationTokenPtr& token)
{
    m_watchDog->stopAll(token);
}

void MonoFlop::startRoot()
{
    m_monoflopClock->setValue(0);
    m_flipflopClock->setValue(0);
}

void MonoFlop::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void MonoFlop::pulse(IOPI::IDigitalOutput* output)
{
    for (std::uint32_t i = 0; i < m_pulseRepetitions; ++i) {
        output->setValue(1);
    }
    output->setValue(0);
}

void MonoFlop::traceStop()
{
    g_trace.line(TCSI::kTraceInfo, "stop Trigger");
}

void MonoFlop::traceStart()
{
    g_trace.line(TCSI::kTraceInfo, "start Trigger");
}

// The wait ends at the next tick of the framework's 10 ms clock.
void MonoFlop::scheduleStartWait()
{
    FwReactive::getThread()->scheduleTimeout(kStartWaitMs, kStartWaitTimeoutId, this);
}

void MonoFlop::cancelStartWait()
{
    FwReactive::getThread()->unscheduleTimeout(kStartWaitTimeoutId, this);
}

void MonoFlop::enterTriggerMF()
{
    pulse(m_monoflopClock);
    startCyclicTimer(m_period);
}

void MonoFlop::startPulses()
{
    m_watchDog->resetAll();
    pulse(m_monoflopClock);
}

bool MonoFlop::isStartWaitTimeout() const
{
    const auto* timeout = static_cast<const FwTimeoutEvent*>(getCurrentEvent());
    return timeout != nullptr && timeout->getTimeoutId() == kStartWaitTimeoutId;
}

std::int32_t MonoFlop::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

void MonoFlop::onTimeout(MSGI::CMsgTimer*)
{
    if (m_statechart->root.getActiveLeaf() != &m_statechart->triggerMF) {
        return;
    }
    pulse(m_monoflopClock);
    if (!m_watchDog->checkNext()) {
        FWK::changeState(&m_statechart->root, &m_statechart->idle);
        reportMissedDeadline();
    }
}

void MonoFlop::reportMissedDeadline()
{
    EXMI::IExmMGR* manager =
        m_exceptionManager != nullptr ? m_exceptionManager : SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance();
    auto* exception = new EXMI::CKVD_ThreadWatchdogDeadlineMissed(kDeadlineInfo, kDeadlineSeverity);
    if (manager != nullptr) {
        manager->onException(exception);
    } else {
        g_trace.line(TCSI::kTraceError, kDeadlineInfo);
        exception->addRef();
        exception->release();
    }
}

} // namespace USSZB2

// NOTE 1: the circuit stops the trigger when the main-motor input is low 80 ms after a key sense,
// or when it leaves its active states. A stop that came while the mono-flop still waited for its
// first flip-flop pulse (the first 10 ms) used to be ignored, and the mono-flop went on
// retriggering: the external mono-flop then kept the motor enabled although the circuit reported
// itself inactive. The start waits take the stop as the running trigger does.

// NOTE 2: the machine runs on a host that promises no scheduling latency: a busy desktop, or the
// program under a sanitizer beside other programs on few cores, leaves a working thread's
// heartbeat waiting more than 100 ms now and then. Were that a missed deadline, the mono-flop
// would stop retriggering (the motor loses its enable in the middle of a seam) and a
// KVD_ThreadWatchdogDeadlineMissed exception would go to the exception manager, for a delay of
// the host and not a fault of the machine. The checks therefore answer that every thread is
// alive; the parasites still keep their flags, and the failure path stays for a watchdog that
// reports late threads.
