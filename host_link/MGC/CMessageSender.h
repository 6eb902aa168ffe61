#pragma once
// The half of the message gateway that lets the PC send messages into the machine (port 6): the
// PC sends the XML form of a message, "Message" with the class name as TYPE around the message's
// own attributes; the half builds the message by class name, sends it to every receiver of the
// class's channel and answers with a CSender: the message's serial number and class name, or -1
// and an empty name when no message was built (unknown class, malformed text). Any registered
// message class may be sent so; the link is bound to the loopback address. The next request is
// taken only once the receivers of the last message sent have handled it (MSGI::CHandledWatch):
// a PC that sends faster than the machine handles waits at the port, and the port's own bound
// refuses what goes beyond it, so that the machine's queues and pools never run ahead.
// Thread: the gateway manager's; the port callbacks come from the PC link's thread and only queue
// events. Owned by CMessageControllerMGR.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "messaging/MSGI/CHandledWatch.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "serialisation/SERI/IComplexType.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace MSGI {
class IMessage;
class IMsgSender;
} // namespace MSGI

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
} // namespace SPDI

namespace MGC {

class CMessageSender_ROOT;
class CMessageSender_initialized;

class CMessageSender : public FwReactive,
                       public SPDI::IProtokollCB,
                       public SERI::IComplexType,
                       public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint8_t kPortType = 6;

    // The reply to one request: "MessageId" and "MessageName" of the message sent, sending it on
    // the message's channel; without a message, -1 and an empty name and no channel.
    class CSender : public SERI::IComplexType {
    public:
        // A sender on the message's channel, with its class name as "MessageName"; null for the
        // reply without a message. The message is borrowed until send.
        explicit CSender(MSGI::IMessage* message);
        ~CSender() override;

        // Sends the message to every receiver of its channel and keeps its serial number as
        // "MessageId"; the watch (when not null) follows it from before the send. Without a
        // message nothing is sent.
        void send(MSGI::CHandledWatch* watch = nullptr);

        std::int32_t getMessageId() const { return m_messageId; }
        const std::string& getMessageName() const { return m_messageName; }

        const char* getName() const override { return "CSender"; }
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    private:
        MSGI::IMessage* m_message;
        std::unique_ptr<MSGI::IMsgSender> m_sender;
        std::int32_t m_messageId = -1;
        std::string m_messageName;
        std::uint16_t m_objectId = 0;
    };

    // Bound to the gateway's thread; the statechart starts with startBehavior.
    explicit CMessageSender(FwThread* thread);
    ~CMessageSender() override;

    // Opens port 6 with this half as callback; the port stays null when the link has no place
    // for it.
    void openPort(SPDI::ISerialProtokollMGR& link);
    // Gives the port back to the link when it is open; a port of a link that is gone already is
    // deleted here (it was cut off when the link went).
    void closePort();

    // Answers every request waiting at the port, in order, each once the receivers of the message
    // sent for the one before have handled it; while they have not, the rest waits at the port and
    // the gateway looks again at the next tick. A missing port is a fatal error.
    void handleRequests();
    // One request: builds the message, sends it, answers the PC.
    void handleRequest(BTI::ITypedReader& request);

    // SPDI::IProtokollCB, on the PC link's thread: each queues its event to this half, unless one
    // of its kind waits there still (see MgcEvents.h).
    void onConnectionFailed() override;
    void onConnectionLost() override;
    void onReceived() override;
    void onSent() override;

    // The tick of a wait for the receivers: takes the waiting requests again.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // SERI::IComplexType: "Message", the message being built.
    const char* getName() const override { return "CMessageSender"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CMessageSender_initialized;

    // The received event: lets the next one be queued, then answers every waiting request.
    void onReceivedEvent();

    std::unique_ptr<CMessageSender_ROOT> m_root;
    std::unique_ptr<CMessageSender_initialized> m_initialized;
    // Built from the request's TYPE through the not-pooled message factory; held only while one
    // request is handled.
    std::unique_ptr<MSGI::IMessage> m_message;
    SPDI::IProtokollPort* m_port = nullptr;
    // The last message sent, until its receivers have handled it.
    MSGI::CHandledWatch m_lastSent;
    std::uint16_t m_objectId = 1;
    // Whether an event of the kind waits in this half's queue.
    std::atomic<bool> m_receivedQueued{false};
    std::atomic<bool> m_sentQueued{false};
    std::atomic<bool> m_failedQueued{false};
};

} // namespace MGC
