#pragma once
// The client-facing half of every communication channel: the rules of ICommunicationChannel (one
// client, open and close, one receive and one send request at a time, argument checks) and the
// notifications through which a concrete channel reports what its transport did. A concrete
// channel supplies the transport through the do... hooks.
// Thread: the client's operations run under the channel's re-entrant lock, from any thread. The
// transport calls the notifications from its own threads; they change the flags under the same
// lock and call the client once they have let it go, so a client may call the channel from its
// callbacks. A transport that needs its reports serialised with the client's operations holds
// the lock around them (the TCP channel does), and then the client is called under it; so is the
// client of a zero-length request. Owned by whoever made the channel.
#include "framework/BTI/CMutex.h"
#include "io/IOPI/points/ICommunicationChannel.h"

#include <cstdint>

namespace IOPI {

class CCommunicationChannelAbstract : public ICommunicationChannel {
public:
    // Closed and disconnected, without a client.
    CCommunicationChannelAbstract();
    ~CCommunicationChannelAbstract() override;

    // When open: the transport's doClose, then closed. True when it was open.
    bool close() override;
    // When a client is set and the channel is not open: the transport's doOpen, then open
    // (whatever the transport achieved: it reports the peer with notifyConnected). True then.
    bool open() override;
    bool check() override { return true; }
    // When open, connected and no receive is pending: the receive is pending and goes to the
    // transport, or, for length 0, ends at once with onReceived(0). True when it was taken. A
    // null buffer with a length above 0 is a fatal error.
    bool receive(void* buffer, std::uint32_t length) override;
    // The client when none is set. A null client is a fatal error.
    bool setCallback(ICommunicationChannelCB* callback) override;
    // As receive, for the send direction.
    bool send(const void* data, std::uint32_t length) override;
    // The transport's doConfigure while the channel is closed; false while open.
    bool configure(int first, int second) override;
    // Detaches the client when it is the current one. A null client is a fatal error.
    bool removeCallback(ICommunicationChannelCB* callback) override;

protected:
    // The transport's hooks, called under the lock by the operations above.
    virtual void doClose() = 0;
    virtual void doOpen() = 0;
    virtual void doReceive(void* buffer, std::uint32_t length) = 0;
    virtual void doSend(const void* data, std::uint32_t length) = 0;
    // Takes no settings unless a transport says otherwise.
    virtual bool doConfigure(int, int) { return false; }

    // The transport's reports (see the head comment for the lock). Each needs a client; a second
    // connect, and a received or sent report without its pending request, are fatal errors.
    void notifyConnected();
    // Every flag drops, open included: the client opens again to go on. Requests still pending
    // end without a report of their own.
    void notifyDisconnected();
    void notifyReceived(int count);
    void notifySent(int count);
    // Only passed on; the pending flags stay as they are.
    void notifyTransmissionError();

    // The channel's lock, for a transport that serialises its reports with the client's calls.
    BTI::CMutex& getMutex() { return m_mutex; }
    bool isOpen() const;
    bool isConnected() const;

private:
    // Under the lock: checks that a client is set and applies the change to the flags. The client,
    // to be called once the lock is let go.
    template <class Change>
    ICommunicationChannelCB& changeFlags(Change change);

    // Guards the four flags and the client.
    mutable BTI::CMutex m_mutex;
    bool m_connected = false;
    bool m_open = false;
    bool m_receivePending = false;
    bool m_sendPending = false;
    ICommunicationChannelCB* m_callback = nullptr;
};

} // namespace IOPI
