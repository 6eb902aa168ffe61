#include "messaging/MSB/CMsgBus.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSB/CMsgHandlerItem.h"
#include "messaging/MSB/MsbEvents.h"
#include "messaging/MSB/MsbTrace.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgHandler.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSB {

// ROOT, with the or-state MSB over the leaves Uninitialized (default) and Idle.
class CMsgBus::CStatechart {
public:
    explicit CStatechart(CMsgBus* bus)
        : msb(bus, &root, {&CMsgBus::onMsb}), uninitialized(bus, &msb, &root, {&CMsgBus::onUninitialized}),
          idle(bus, &msb, &root, {&CMsgBus::onIdle})
    {
        root.setDefault(&msb);
        msb.setDefault(&uninitialized);
    }

    FWK::CRootState root;
    FWK::COrState<CMsgBus> msb;
    FWK::CLeaf<CMsgBus> uninitialized;
    FWK::CLeaf<CMsgBus> idle;
};

// Takes evMSBTerminate in either leaf: leaves MSB and ends the bus.
std::int32_t CMsgBus::onMsb(std::int32_t eventId)
{
    if (eventId != evMSBTerminate::kId) {
        return kNotConsumed;
    }
    m_statechart->msb.exitState();
    m_statechart->root.setSubState(nullptr);
    m_statechart->root.setActiveLeaf(nullptr);
    setReachedTerminate();
    return kConsumed;
}

// Takes only evInitializeMSB; an evSendMsg reaches no state and is dropped with its event.
std::int32_t CMsgBus::onUninitialized(std::int32_t eventId)
{
    if (eventId != evInitializeMSB::kId) {
        return kNotConsumed;
    }
    FWK::changeState(&m_statechart->root, &m_statechart->idle);
    return kConsumed;
}

std::int32_t CMsgBus::onIdle(std::int32_t eventId)
{
    if (eventId != evSendMsg::kId) {
        return kNotConsumed;
    }
    dispatchMsg(static_cast<evSendMsg*>(getCurrentEvent())->getMessage());
    return kConsumed;
}

namespace {

void traceInfo(const char* text, const char* name, const char* end)
{
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.line(TCSI::kTraceInfo, text, name, end);
    }
}

void traceDispatch(const MSBI::IMsg& message, const MSBI::IMsgHandler& handler)
{
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.line(TCSI::kTraceInfo, ">>> CMsgBus::dispatchMsg(", message.getName(), ") to ", handler.getHandlerName());
    }
}

} // namespace

namespace {
std::atomic<CMsgBus::BridgeMaker> g_bridgeMaker{nullptr};
} // namespace

void CMsgBus::setBridgeMaker(BridgeMaker maker)
{
    g_bridgeMaker.store(maker);
}

CMsgBus::CMsgBus(FwThread* thread) : FwReactive(thread), m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
    if (const BridgeMaker maker = g_bridgeMaker.load()) {
        m_bridge = maker(this);
    }
}

CMsgBus::~CMsgBus()
{
    m_bridge.reset();
    setRootState(nullptr);
    FwLockGuard lock(&m_guard);
    for (CMsgHandlerItem* item : m_subscriptions) {
        delete item;
    }
    m_subscriptions.clear();
}

void CMsgBus::sendMsg(const MSBI::IMsg* message)
{
    TCSI_ASSERT(message != nullptr);
    // The event takes the bus's reference at once: a message that nobody else holds lives until
    // the event is gone, dispatched or not.
    auto* event = new evSendMsg(*message);
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        TCSI::CWriterHandle writer = trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryDefault);
        writer->writeCString(">>> sending: ");
        message->writeTraceText(*writer);
    }
    // Every message is queued, ready or not: nothing is held back before the first run mode.
    TCSI_ASSERT(send(event));
}

void CMsgBus::dispatchMsg(const MSBI::IMsg& message)
{
    FwLockGuard lock(&m_guard);
    ++m_walkDepth;
    // A std::list keeps its iterators through insertions; removals during the walk only mark the
    // item (see NOTE 1).
    for (CMsgHandlerItem* item : m_subscriptions) {
        if (item->isRemoved()) {
            continue;
        }
        MSBI::IMsgHandler* handler = item->getHandler();
        if (!handler->accepts(message)) {
            continue;
        }
        traceDispatch(message, *handler);
        handler->dispatchMsg(message);
    }
    if (--m_walkDepth == 0) {
        dropRemovedSubscriptions();
    }
}

void CMsgBus::subscribeMsgHandler(MSBI::IMsgHandler* handler, std::int32_t priority)
{
    TCSI_ASSERT(handler != nullptr);
    FwLockGuard lock(&m_guard);
    traceInfo(">>> CMsgBus::subscribeMsgHandler(", handler->getHandlerName(), ")");
    if (findSubscription(handler) != m_subscriptions.end()) {
        handler->onMsgHandlerSubscribed(false);
        return;
    }
    auto position = m_subscriptions.begin();
    while (position != m_subscriptions.end() && (*position)->getPriority() > priority) {
        ++position;
    }
    m_subscriptions.insert(position, new CMsgHandlerItem(priority, handler));
    handler->onMsgHandlerSubscribed(true);
}

void CMsgBus::unsubscribeMsgHandler(MSBI::IMsgHandler* handler)
{
    FwLockGuard lock(&m_guard);
    auto found = findSubscription(handler);
    if (found == m_subscriptions.end()) {
        handler->onMsgHandlerUnsubscribed(false);
        return;
    }
    if (m_walkDepth > 0) {
        (*found)->markRemoved();
    } else {
        delete *found;
        m_subscriptions.erase(found);
    }
    handler->onMsgHandlerUnsubscribed(true);
}

CMsgBus::Subscriptions::iterator CMsgBus::findSubscription(const MSBI::IMsgHandler* handler)
{
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it) {
        if (!(*it)->isRemoved() && (*it)->getHandler() == handler) {
            return it;
        }
    }
    return m_subscriptions.end();
}

void CMsgBus::dropRemovedSubscriptions()
{
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        if ((*it)->isRemoved()) {
            delete *it;
            it = m_subscriptions.erase(it);
        } else {
            ++it;
        }
    }
}

void CMsgBus::initialize()
{
    TCSI_ASSERT(send(new evInitializeMSB));
}

void CMsgBus::terminate()
{
    TCSI_ASSERT(send(new evMSBTerminate));
}

void CMsgBus::onEventNotConsumed(FwEvent* event)
{
    if (event->getId() == evMSBTerminate::kId) {
        setReachedTerminate();
    }
}

} // namespace MSB

// NOTE 1: a handler may unsubscribe itself or another one from within its dispatchMsg (and a
// handler deleted on another thread waits for the guard until the walk is over). Erasing the
// item under the walk would leave the loop on a freed node, and a handler that has left must not
// be called again even if it is gone; so during a walk the item is only marked, skipped by the
// rest of the walk and by every lookup, and erased when the outermost walk ends.
