#pragma once
// The numeric message bus as senders and handlers see it. Every operation may be called from
// any thread; handlers are called on the bus's own thread.
#include <cstdint>

namespace MSBI {

class IMsg;
class IMsgHandler;

class IMsgBus {
public:
    virtual ~IMsgBus() = default;

    // Queues the message for every subscribed handler that accepts it, in the order of sending.
    // The bus takes its own reference; a message with no other reference is deleted once
    // handled (or dropped).
    virtual void sendMsg(const IMsg* message) = 0;
    // Subscribes the handler with the priority (higher first; of equal ones the newest first)
    // and answers through its onMsgHandlerSubscribed: false when it was subscribed already.
    virtual void subscribeMsgHandler(IMsgHandler* handler, std::int32_t priority) = 0;
    // Answers through the handler's onMsgHandlerUnsubscribed: false when it was not subscribed.
    virtual void unsubscribeMsgHandler(IMsgHandler* handler) = 0;

protected:
    IMsgBus() = default;
    IMsgBus(const IMsgBus&) = default;
    IMsgBus& operator=(const IMsgBus&) = default;
};

} // namespace MSBI
