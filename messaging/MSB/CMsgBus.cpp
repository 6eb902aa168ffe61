#include "messaging/MSB/CMsgBus.h"

#include "framework/statecharts/FwState.h"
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
    class CRoot : public FwComponentState {
    public:
        using FwComponentState::FwComponentState;
        void enterDefault() override { m_default->enterDefault(); }
        void setDefault(FwState* state) { m_default = state; }

    private:
        FwState* m_default = nullptr;
    };

    // Takes evMSBTerminate in either leaf: leaves MSB and ends the bus.
    class CMSB : public FwOrState {
    public:
        CMSB(CMsgBus& bus, CRoot* root) : FwOrState(root), m_bus(bus), m_root(root) { root->setDefault(this); }
        void enterDefault() override
        {
            enterState();
            m_default->enterDefault();
        }
        void setDefault(FwState* state) { m_default = state; }
        std::int32_t takeEvent(std::int32_t eventId) override
        {
            if (eventId != evMSBTerminate::kId) {
                return FwOrState::takeEvent(eventId);
            }
            exitState();
            m_root->setSubState(nullptr);
            m_root->setActiveLeaf(nullptr);
            m_bus.setReachedTerminate();
            return FwReactive::kConsumed;
        }

    private:
        CMsgBus& m_bus;
        CRoot* m_root;
        FwState* m_default = nullptr;
    };

    class CIdle : public FwLeafState {
    public:
        CIdle(CMsgBus& bus, CMSB* msb, CRoot* root) : FwLeafState(msb, root), m_bus(bus) {}
        std::int32_t takeEvent(std::int32_t eventId) override
        {
            if (eventId != evSendMsg::kId) {
                return FwLeafState::takeEvent(eventId);
            }
            m_bus.dispatchMsg(static_cast<evSendMsg*>(m_bus.getCurrentEvent())->getMessage());
            return FwReactive::kConsumed;
        }

    private:
        CMsgBus& m_bus;
    };

    // Takes only evInitializeMSB; an evSendMsg reaches no state and is dropped with its event.
    class CUninitialized : public FwLeafState {
    public:
        CUninitialized(CMSB* msb, CRoot* root, CIdle* idle) : FwLeafState(msb, root), m_idle(idle)
        {
            msb->setDefault(this);
        }
        std::int32_t takeEvent(std::int32_t eventId) override
        {
            if (eventId != evInitializeMSB::kId) {
                return FwLeafState::takeEvent(eventId);
            }
            exitState();
            m_idle->enterState();
            return FwReactive::kConsumed;
        }

    private:
        CIdle* m_idle;
    };

    explicit CStatechart(CMsgBus& bus)
        : root(nullptr), msb(bus, &root), idle(bus, &msb, &root), uninitialized(&msb, &root, &idle)
    {
    }

    CRoot root;
    CMSB msb;
    CIdle idle;
    CUninitialized uninitialized;
};

namespace {

void traceInfo(const char* text, const char* name, const char* end)
{
    TCSI::CTraceObservable& trace = msbTrace();
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryDefault)
            ->writeCString(text)
            .writeCString(name)
            .writeCString(end);
    }
}

void traceDispatch(const MSBI::IMsg& message, const MSBI::IMsgHandler& handler)
{
    TCSI::CTraceObservable& trace = msbTrace();
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryDefault)
            ->writeCString(">>> CMsgBus::dispatchMsg(")
            .writeCString(message.getName())
            .writeCString(") to ")
            .writeCString(handler.getHandlerName());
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

CMsgBus::CMsgBus(FwThread* thread) : FwReactive(thread), m_statechart(std::make_unique<CStatechart>(*this))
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
    TCSI::CTraceObservable& trace = msbTrace();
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
