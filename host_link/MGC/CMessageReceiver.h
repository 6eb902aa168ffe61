#pragma once
// The half of the message gateway that forwards the machine's messages to the PC (port 5): the PC
// registers ("Register" 1) or unregisters (0) a message class by name ("MessageName"); while a
// class is registered, every message sent on its channel goes to the PC as the XML form of the
// class's forwarder: "Message" with the whole message, then "MessageId" with its serial number.
// Nothing is answered to a request; a class that nobody registered with the message factory
// makes no forwarder. Registrations stay across reconnections of the PC.
// Thread: the gateway manager's, which also runs every forwarder; the port callbacks come from
// the PC link's thread and only queue events. Owned by CMessageControllerMGR.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "messaging/MSGI/IMsgReceiver.h"
#include "serialisation/SERI/IComplexType.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace MSGI {
class IMessage;
class IMsgChannel;
} // namespace MSGI

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
} // namespace SPDI

namespace MGC {

class CMessageReceiver_ROOT;
class CMessageReceiver_initialized;

class CMessageReceiver : public FwReactive, public SPDI::IProtokollCB, public SERI::IComplexType {
public:
    static constexpr std::uint8_t kPortType = 5;

    // The forwarder of one message class: a receiver of any message on the class's channel,
    // bound to the thread that builds it. It is listed at the channel from its construction
    // until setRegistered(false), and again after setRegistered(true).
    class CReceiver : public MSGI::IMsgReceiver, public SERI::IComplexType {
    public:
        CReceiver(CMessageReceiver& owner, MSGI::IMsgChannel* channel, std::string className);
        ~CReceiver() override;

        // Lists the forwarder at its channel (once, however often) or takes it off.
        void setRegistered(bool registered);
        // Writes the message with its serial number to the PC.
        void receive(MSGI::IMessage* message) override;

        // SERI::IComplexType: the type name is the class name; "Message", then "MessageId".
        const char* getName() const override { return m_className.c_str(); }
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    private:
        CMessageReceiver& m_owner;
        std::string m_className;
        std::int32_t m_messageId = 0;
        // The message being forwarded; not owned, set only during receive.
        MSGI::IMessage* m_message = nullptr;
        std::uint16_t m_objectId = 0;
    };

    // Bound to the gateway's thread; the statechart starts with startBehavior.
    explicit CMessageReceiver(FwThread* thread);
    // Deletes the forwarders (on the gateway's thread).
    ~CMessageReceiver() override;

    // Opens port 5 with this half as callback; the port stays null when the link has no place
    // for it.
    void openPort(SPDI::ISerialProtokollMGR& link);
    // Gives the port back to the link when it is open; a port of a link that is gone already is
    // deleted here (it was cut off when the link went).
    void closePort();

    // Takes every request waiting at the port, in order. A missing port is a fatal error.
    void handleRequests();
    // One request: registers or unregisters the class it names.
    void handleRequest(BTI::ITypedReader& request);
    // Sends one forwarded text to the PC, when the port is open.
    void forward(const std::string& text);

    // The forwarder of the class, or null when no request has named it.
    CReceiver* findForwarder(const std::string& className) const;

    // SPDI::IProtokollCB, on the PC link's thread: each queues its event to this half, unless one
    // of its kind waits there still (see MgcEvents.h).
    void onConnectionFailed() override;
    void onConnectionLost() override;
    void onReceived() override;
    void onSent() override;

    // SERI::IComplexType: "Register", then "MessageName", as a request reads them.
    const char* getName() const override { return "CMessageReceiver"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CMessageReceiver_initialized;

    // The received event: lets the next one be queued, then answers every waiting request.
    void onReceivedEvent();

    std::unique_ptr<CMessageReceiver_ROOT> m_root;
    std::unique_ptr<CMessageReceiver_initialized> m_initialized;
    bool m_register = false;
    std::string m_messageName;
    std::map<std::string, std::unique_ptr<CReceiver>> m_forwarders;
    SPDI::IProtokollPort* m_port = nullptr;
    std::uint16_t m_objectId = 1;
    // Whether an event of the kind waits in this half's queue.
    std::atomic<bool> m_receivedQueued{false};
    std::atomic<bool> m_sentQueued{false};
    std::atomic<bool> m_failedQueued{false};
};

} // namespace MGC
