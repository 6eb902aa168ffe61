#pragma once
// The channel of the "Monitor" context, carried inside the messages of the carrier port (type 89)
// of the "Main" context: every send leaves as one carrier message, and receives are served from
// the carrier messages that arrive, several reads from one message but never one read from two.
// The channel counts as connected whenever it is open, whether a PC is there or not: like a serial
// line, a send that the carrier port cannot deliver (no PC) is reported sent and its bytes are
// gone, so that the "Monitor" sender never waits for its time-out. A carrier message that holds
// fewer bytes than the receive asks for is a transmission error: the receive ends with the bytes
// there were, the rest of the message is dropped, and the "Monitor" receiver starts afresh.
// Closing the channel drops the rest of the carrier message being read as well.
// Thread: the serial-protocol manager's (its contexts and the carrier port's callbacks); the
// pending receive and the list of unconfirmed sends are under the channel's lock. Owned by the
// serial-protocol manager.
#include "host_link/SPDI/IProtokollCB.h"
#include "io/IOPI/points/CCommunicationChannelAbstract.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace BTI {
class ITypedReader;
}

namespace SPDI {
class IProtokollPort;
}

namespace SPDS {

class CCommunicationChannelProtokollPort : public IOPI::CCommunicationChannelAbstract, public SPDI::IProtokollCB {
public:
    CCommunicationChannelProtokollPort();
    ~CCommunicationChannelProtokollPort() override;

    // The carrier port (borrowed, not null), once, before the channel is opened.
    void setPort(SPDI::IProtokollPort* port);

    // The carrier port's callback, on the carrier's context thread.
    void onConnectionFailed() override;
    void onConnectionLost() override {}
    void onReceived() override;
    void onSent() override;

protected:
    void doClose() override;
    void doOpen() override;
    void doReceive(void* buffer, std::uint32_t length) override;
    void doSend(const void* data, std::uint32_t length) override;

private:
    struct Unconfirmed {
        std::uint32_t length;
        // Sent before the channel was last closed: its outcome concerns nobody any more.
        bool stale;
    };

    // Serves the pending receive from the carrier messages, when both are there. Under the lock.
    void tryDeliver();
    // The oldest carrier message left the machine or was dropped: a send of the channel ends.
    void confirmOldest();

    SPDI::IProtokollPort* m_port = nullptr;
    std::deque<Unconfirmed> m_unconfirmed;
    std::unique_ptr<BTI::ITypedReader> m_reading;
    std::int32_t m_readingSize = 0;
    char* m_receiveBuffer = nullptr;
    std::uint32_t m_receiveLength = 0;
};

} // namespace SPDS
