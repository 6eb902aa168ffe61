#pragma once
// The numeric message bus: handlers subscribe with a priority, and every message sent from any
// thread is queued on the bus's own thread and handed there, one message at a time in the order
// of sending, to every subscribed handler that accepts it, highest priority first. A reactive
// object on the bus manager's thread; created, started and ended by the manager, deleted by its
// own thread when it ends. It owns the bridge that relays the service-test messages to and from
// their typed channels.
#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSBI/IMsgBus.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>

class FwThread;

namespace MSB {

class CMsgHandlerItem;

class CMsgBus : public FwReactive, public MSBI::IMsgBus {
public:
    // Builds a new bus's bridge to the typed service-test channels, on the bus's thread. The
    // bridge is built with the commands, whose messages it passes on, so the start-up installs
    // its maker (CBus2Channel::installBridge); a bus made while none is installed has no bridge.
    using BridgeMaker = std::unique_ptr<MSBI::IMsgHandler> (*)(CMsgBus* bus);
    static void setBridgeMaker(BridgeMaker maker);

    // Not started yet: messages sent before the statechart reaches Idle are dropped. Built on
    // the thread it runs on (the bridge to the typed channels binds its receivers to it).
    explicit CMsgBus(FwThread* thread);
    ~CMsgBus() override;

    // Any thread. A full queue of the bus's thread is a fatal error (assertion).
    void sendMsg(const MSBI::IMsg* message) override;
    // Any thread; the handler's answer is called on that thread with the guard held.
    void subscribeMsgHandler(MSBI::IMsgHandler* handler, std::int32_t priority) override;
    void unsubscribeMsgHandler(MSBI::IMsgHandler* handler) override;

    // On the bus's thread: hands the message to every subscribed handler that accepts it, in the
    // order of the list. A handler may subscribe or unsubscribe (itself or others) meanwhile; one
    // that is unsubscribed during the walk is not called any more. The caller keeps its reference.
    void dispatchMsg(const MSBI::IMsg& message);

    // Send evInitializeMSB and evMSBTerminate to the bus; a refused event is a fatal error.
    void initialize();
    void terminate();
    void setReady(bool ready) { m_ready = ready; }
    bool isReady() const { return m_ready; }

    // An evMSBTerminate that no state takes (the statechart never started) still ends the bus.
    void onEventNotConsumed(FwEvent* event) override;

private:
    class CStatechart;
    using Subscriptions = std::list<CMsgHandlerItem*>;

    Subscriptions::iterator findSubscription(const MSBI::IMsgHandler* handler);
    void dropRemovedSubscriptions();
    std::int32_t onMsb(std::int32_t eventId);
    std::int32_t onUninitialized(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);

    FwGuardedObject m_guard;
    std::atomic<bool> m_ready{false};
    Subscriptions m_subscriptions;
    // How deep dispatchMsg walks the list at the moment (nested when a handler dispatches).
    std::int32_t m_walkDepth = 0;
    std::unique_ptr<CStatechart> m_statechart;
    // The bridge to the typed service-test channels, subscribed from construction on.
    std::unique_ptr<MSBI::IMsgHandler> m_bridge;
};

} // namespace MSB
