#pragma once
// A bus-message handler that is also a reactive object: the bus hands it every accepted message
// on the bus's thread, and the client moves the message through its own thread's event queue,
// so that its handler operations run on its own thread, one at a time, in the bus's order.
// Runs on the framework thread given at construction, never the framework's main thread.
// Derived classes that keep state their handler operations use unsubscribe in their own
// destructor (or call leaveBusOnDestruction) before that state goes.
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSBI/CMsgHandler.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace MSBI {

class CMsgBusClient : public FwReactive, public CMsgHandler {
public:
    explicit CMsgBusClient(FwThread* thread);
    // Leaves the bus (with the Warning when still subscribed) before its states go.
    ~CMsgBusClient() override;

    // Starts the statechart; a client on the framework's main thread is a programming error
    // (assertion).
    bool startBehavior() override;

    // On the bus's thread: queues the message for the client's thread. When that thread's queue
    // is full the message is not handled by this client; an Error on "MSBI" says so, and a fatal
    // abort exception named after the client goes to the exception manager, when there is one.
    void dispatchMsg(const IMsg& message) override;
    // On the client's thread: calls the message's handler operation. The Listening state calls it
    // for every evDispatchMsg; clients with statecharts of their own call it from their states.
    // The event keeps the message alive meanwhile.
    void processMsg(const IMsg& message);

private:
    class CStatechart;

    std::int32_t onListening(std::int32_t eventId);
    void reportFullQueue(const IMsg& message);

    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace MSBI
