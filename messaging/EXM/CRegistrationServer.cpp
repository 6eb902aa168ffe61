#include "messaging/EXM/CRegistrationServer.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/EXM/ExmEvents.h"
#include "messaging/EXMI/CKVD_LowMemory.h"
#include "messaging/EXMI/CKVD_OutOfMemory.h"
#include "messaging/EXMI/IException.h"
#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace EXM {

namespace {

constexpr std::int32_t kDrainTimeoutId = 1;
constexpr std::int32_t kLowMemoryCode = 31;

bool goesOnTheBus(const EXMI::IException& exception)
{
    const std::int32_t severity = exception.getSeverity();
    return severity == 1 || severity == 2 || exception.getCode() == kLowMemoryCode;
}

void sendOnBus(const EXMI::IException& exception)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) {
        return; // the bus is gone after its termination
    }
    bus->sendMsg(new MSBI::CMsgException(exception.getSeverity(), exception.getCode(), exception.getInfo().c_str()));
}

} // namespace

// ROOT over Working (noDrainTrace by default, drainingTrace); evEXMTerminate leaves Working for
// the final state, which ends the statechart.
class CRegistrationServer::CStatechart {
public:
    explicit CStatechart(CRegistrationServer* owner)
        : working(owner, &root, {&CRegistrationServer::onWorking}),
          noDrainTrace(owner, &working, &root, {&CRegistrationServer::onNoDrainTrace}),
          drainingTrace(owner, &working, &root,
                        {&CRegistrationServer::onDrainingTrace, &CRegistrationServer::enterDrainingTrace,
                         &CRegistrationServer::exitDrainingTrace}),
          final(&root, &root, owner)
    {
        root.setDefault(&working);
        working.setDefault(&noDrainTrace);
    }

    FWK::CRootState root;
    FWK::COrState<CRegistrationServer> working;
    FWK::CLeaf<CRegistrationServer> noDrainTrace;
    FWK::CLeaf<CRegistrationServer> drainingTrace;
    FwFinalState final;
};

CRegistrationServer::CRegistrationServer(FwThread* thread)
    : FwReactive(thread), m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
    setDeleteOnTerminate(false); // the manager deletes it
}

CRegistrationServer::~CRegistrationServer()
{
    setRootState(nullptr);
}

void CRegistrationServer::propagate(EXMI::IException* exception)
{
    TCSI_ASSERT(exception != nullptr);
    TCSI_ASSERT(send(new evEXMPropagate(exception)));
}

void CRegistrationServer::drainTrace()
{
    TCSI_ASSERT(send(new evEXMDrainTrace));
}

void CRegistrationServer::lowMemory(bool outOfMemory)
{
    TCSI_ASSERT(send(new evEXMLowMemory(outOfMemory)));
}

void CRegistrationServer::terminate()
{
    TCSI_ASSERT(send(new evEXMTerminate));
}

void CRegistrationServer::registerHandler(EXMI::IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    FwLockGuard lock(&m_handlersGuard);
    if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end()) {
        m_handlers.push_back(handler);
    }
}

void CRegistrationServer::unregisterHandler(EXMI::IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    FwLockGuard lock(&m_handlersGuard);
    std::erase(m_handlers, handler);
}

std::size_t CRegistrationServer::getHandlerCount()
{
    FwLockGuard lock(&m_handlersGuard);
    return m_handlers.size();
}

void CRegistrationServer::onEventNotConsumed(FwEvent* event)
{
    if (event->getId() == evEXMTerminate::kId) {
        setReachedTerminate();
    }
}

std::int32_t CRegistrationServer::onWorking(std::int32_t eventId)
{
    switch (eventId) {
    case evEXMPropagate::kId:
        propagateNow(static_cast<evEXMPropagate*>(getCurrentEvent())->getException());
        return kConsumed;
    case evEXMLowMemory::kId: {
        EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::peekInstance();
        if (manager == nullptr) {
            return kConsumed;
        }
        if (static_cast<evEXMLowMemory*>(getCurrentEvent())->isOutOfMemory()) {
            manager->onException(new EXMI::CKVD_OutOfMemory);
        } else {
            manager->onException(new EXMI::CKVD_LowMemory);
        }
        return kConsumed;
    }
    case evEXMTerminate::kId:
        m_statechart->working.exitState();
        m_statechart->final.enterState();
        m_statechart->root.setActiveLeaf(nullptr);
        setReachedTerminate();
        return kConsumed;
    default:
        return 0;
    }
}

std::int32_t CRegistrationServer::onNoDrainTrace(std::int32_t eventId)
{
    if (eventId != evEXMDrainTrace::kId) {
        return 0;
    }
    FWK::changeState(&m_statechart->root, &m_statechart->drainingTrace);
    return kConsumed;
}

std::int32_t CRegistrationServer::onDrainingTrace(std::int32_t eventId)
{
    if (eventId == evEXMDrainTrace::kId) {
        return kConsumed; // drained a moment ago: this request needs no drain of its own
    }
    if (eventId != FwEvent::kTimeoutEventId ||
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kDrainTimeoutId) {
        return 0;
    }
    FWK::changeState(&m_statechart->root, &m_statechart->noDrainTrace);
    return kConsumed;
}

void CRegistrationServer::enterDrainingTrace()
{
    if (TCSI::ITraceController* controller = TCSI::getTraceController()) {
        controller->drain();
    }
    getThread()->scheduleTimeout(kDrainPauseMs, kDrainTimeoutId, this);
}

void CRegistrationServer::exitDrainingTrace()
{
    getThread()->unscheduleTimeout(kDrainTimeoutId, this);
}

void CRegistrationServer::propagateNow(EXMI::IException* exception)
{
    TCSI_ASSERT(exception != nullptr);
    {
        FwLockGuard lock(&m_handlersGuard);
        for (EXMI::IExceptionHandler* handler : m_handlers) {
            handler->handle(exception);
        }
    }
    if (m_busForwarding && goesOnTheBus(*exception)) {
        sendOnBus(*exception);
    }
}

} // namespace EXM

// NOTE 1: registering and unregistering used to be events of their own, handled on the server's
// thread. An observer that unregistered and was deleted at once could still be called by an
// exception queued before its unregistration, and an unregistration that overtook its
// registration left a dangling entry. The list is now changed directly under a lock that the
// server also holds while it hands an exception to the observers, so that after unregister
// returns no call reaches the observer, and the order of register and unregister is the caller's.
