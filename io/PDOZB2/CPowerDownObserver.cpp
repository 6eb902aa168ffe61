#include "io/PDOZB2/CPowerDownObserver.h"

#include "framework/BTI/CMutexGuard.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IWatchDog.h"
#include "io/PDOI/IPowerDownCB.h"
#include "io/PDOZB2/PdoEvents.h"
#include "io/PDOZB2/PdoTrace.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace PDOZB2 {

// The root: entering it enters Working.
class CPowerDownObserver_ROOT : public FWK::CRootState {};

// Takes the registrations, the power downs and the prepared termination.
class CPowerDownObserver_Working : public FWK::CLeaf<CPowerDownObserver> {
public:
    CPowerDownObserver_Working(CPowerDownObserver* owner, CPowerDownObserver_ROOT* root)
        : CLeaf(owner, root, root, {&CPowerDownObserver::onWorking, nullptr, nullptr})
    {
    }
};

// The input has been let go; no event is taken.
class CPowerDownObserver_Deinitialized : public FWK::CLeaf<CPowerDownObserver> {
public:
    CPowerDownObserver_Deinitialized(CPowerDownObserver* owner, CPowerDownObserver_ROOT* root)
        : CLeaf(owner, root, root, {})
    {
    }
};

CPowerDownObserver::CPowerDownObserver(FwThread* thread)
    : FwReactive(thread, false), m_powerDown(std::make_unique<evPDOPowerDown>()),
      m_root(std::make_unique<CPowerDownObserver_ROOT>()),
      m_working(std::make_unique<CPowerDownObserver_Working>(this, m_root.get())),
      m_deinitialized(std::make_unique<CPowerDownObserver_Deinitialized>(this, m_root.get()))
{
    TCSI_ASSERT(thread != nullptr);
    m_root->setDefault(m_working.get());
    setRootState(m_root.get());
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(registry != nullptr);
    // A point missing from the emulated hardware's configuration fails the initialise step.
    m_input = IOPI::IDigitalInput::fromIOPoint(registry->getIOPoint(kInputName));
}

CPowerDownObserver::~CPowerDownObserver()
{
    TCSI_ASSERT(m_deinitialized->isActive());
    // The reused power-down event dies with the observer: nothing queued may still point at it.
    getThread()->cancelEvents(this);
    setRootState(nullptr);
}

void CPowerDownObserver::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // Started in any case, so that the prepared termination finds the statechart running.
    const bool started = startBehavior();
    if (m_input == nullptr) {
        TCSI::CTraceObservable& trace = g_trace;
        if (trace.isEnabled(TCSI::kTraceError)) {
            trace.line(TCSI::kTraceError, "the power-down observer has no digital input '", kInputName,
                       "': its initialise step fails");
        }
        token->reportFailure();
        return;
    }
    const bool checked = started && m_input->check();
    const bool registered = checked && m_input->setInterruptCB(this);
    if (registered) {
        m_input->open();
        return;
    }
    token->reportFailure();
}

void CPowerDownObserver::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    // A termination asked for before the initialise step (the program ended during its start-up)
    // finds the statechart not yet started: started now, it takes the step as usual.
    if (!isBehaviorStarted()) {
        startBehavior();
    }
    post(new evPDODeInit(token));
}

void CPowerDownObserver::registerPowerDown(PDOI::IPowerDownCB* callback)
{
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.line(TCSI::kTraceInfo, "registerPowerDown() with power down priority: ",
                   static_cast<std::uint32_t>(callback->getPowerDownPriority()));
    }
    {
        BTI::CMutexGuard lock(m_callbacksMutex);
        ++m_pendingRegistrations[callback];
    }
    post(new evPDORegister(callback));
}

void CPowerDownObserver::unregisterPowerDown(PDOI::IPowerDownCB* callback)
{
    TCSI::CTraceObservable& trace = g_trace;
    trace.line(TCSI::kTraceInfo, "unregisterPowerDown()");
    {
        // At once: the caller may destroy the callback as soon as this returns.
        BTI::CMutexGuard lock(m_callbacksMutex);
        const auto found = std::find(m_callbacks.begin(), m_callbacks.end(), callback);
        if (found != m_callbacks.end()) {
            m_callbacks.erase(found);
        } else if (const auto pending = m_pendingRegistrations.find(callback);
                   pending != m_pendingRegistrations.end()) {
            // Its registration is still queued: it is dropped when it comes.
            ++m_withdrawnRegistrations[callback];
        }
    }
    post(new evPDOUnregister(callback));
}

std::size_t CPowerDownObserver::getCallbackCount() const
{
    BTI::CMutexGuard lock(m_callbacksMutex);
    return m_callbacks.size();
}

void CPowerDownObserver::onInterrupt()
{
    post(m_powerDown.get());
}

bool CPowerDownObserver::isDeinitialized() const
{
    return m_deinitialized->isActive();
}

void CPowerDownObserver::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

std::int32_t CPowerDownObserver::onWorking(std::int32_t eventId)
{
    FwEvent* event = getCurrentEvent();
    switch (static_cast<std::int16_t>(eventId)) {
    case evPDORegister::kId:
        addCallback(static_cast<evPDORegister*>(event)->callback);
        return kConsumed;
    case evPDOUnregister::kId:
        removeCallback(static_cast<evPDOUnregister*>(event)->callback);
        return kConsumed;
    case evPDOPowerDown::kId:
        notifyPowerDown();
        return kConsumed;
    case evPDODeInit::kId:
        deinit(static_cast<evPDODeInit*>(event)->token);
        FWK::changeState(m_root.get(), m_deinitialized.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CPowerDownObserver::sortCallbacks()
{
    // Stable: callbacks of equal priority keep the order of their registration.
    std::stable_sort(m_callbacks.begin(), m_callbacks.end(), [](PDOI::IPowerDownCB* a, PDOI::IPowerDownCB* b) {
        return a->getPowerDownPriority() < b->getPowerDownPriority();
    });
}

void CPowerDownObserver::addCallback(PDOI::IPowerDownCB* callback)
{
    BTI::CMutexGuard lock(m_callbacksMutex);
    if (const auto pending = m_pendingRegistrations.find(callback);
        pending != m_pendingRegistrations.end() && --pending->second == 0) {
        m_pendingRegistrations.erase(pending);
    }
    if (const auto withdrawn = m_withdrawnRegistrations.find(callback); withdrawn != m_withdrawnRegistrations.end()) {
        if (--withdrawn->second == 0) {
            m_withdrawnRegistrations.erase(withdrawn);
        }
        return;
    }
    m_callbacks.push_back(callback);
    sortCallbacks();
}

void CPowerDownObserver::removeCallback(PDOI::IPowerDownCB* callback)
{
    // Normally gone already (unregisterPowerDown removes it at once); removing keeps the order.
    BTI::CMutexGuard lock(m_callbacksMutex);
    const auto found = std::find(m_callbacks.begin(), m_callbacks.end(), callback);
    if (found != m_callbacks.end()) {
        m_callbacks.erase(found);
    }
}

void CPowerDownObserver::notifyPowerDown()
{
    TCSI::CTraceObservable& trace = g_trace;
    trace.line(TCSI::kTraceError, "Power Down detected");
    unsigned int highest = 0;
    {
        BTI::CMutexGuard lock(m_callbacksMutex);
        // A copy: a callback may unregister itself or another one from its notification (the mutex is
        // re-entrant); one that is gone is not told.
        const std::vector<PDOI::IPowerDownCB*> callbacks = m_callbacks;
        for (PDOI::IPowerDownCB* callback : callbacks) {
            if (std::find(m_callbacks.begin(), m_callbacks.end(), callback) == m_callbacks.end()) {
                continue;
            }
            const unsigned int priority = callback->getPowerDownPriority();
            highest = std::max(highest, priority);
            if (FwThread* thread = callback->getPowerDownThread()) {
                thread->setPriority(static_cast<std::int32_t>(priority));
            }
            callback->onPowerDown();
        }
    }
    getThread()->setPriority(static_cast<std::int32_t>(highest + 1));
    notifyWatchDog();
}

void CPowerDownObserver::notifyWatchDog()
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    if (registry == nullptr) {
        return;
    }
    if (IOPI::IWatchDog* watchDog = registry->getWatchDog()) {
        watchDog->trigger();
    }
}

void CPowerDownObserver::deinit(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_input == nullptr) {
        return;
    }
    // The input must not call into an observer that is about to go (see NOTE 1).
    m_input->setInterruptCB(nullptr);
    if (!m_input->close()) {
        token->reportFailure();
    }
}

} // namespace PDOZB2

// NOTE 1: the observer used to leave its interrupt callback set on the input after the prepared
// termination. The manager deletes the observer at the termination, while the input lives on in
// the IO-point registry: a change of the input after that would have called a deleted observer.
