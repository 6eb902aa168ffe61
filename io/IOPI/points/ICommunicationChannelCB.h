#pragma once
// The callback of a communication channel's one client: the peer came or went, a receive or a
// send request ended, a transmission error happened. Called on the channel's threads (see
// CCommunicationChannelAbstract); a client posts the work to its own thread and never blocks in
// them. Owned by the client.

namespace IOPI {

class ICommunicationChannelCB {
public:
    virtual ~ICommunicationChannelCB() = default;

    virtual void onConnected() = 0;
    virtual void onDisconnected() = 0;
    // The receive request ended with count bytes in the client's buffer.
    virtual void onReceived(int count) = 0;
    // The send request ended with count bytes sent.
    virtual void onSent(int count) = 0;
    virtual void onTransmissionError() = 0;

protected:
    ICommunicationChannelCB() = default;
    ICommunicationChannelCB(const ICommunicationChannelCB&) = default;
    ICommunicationChannelCB& operator=(const ICommunicationChannelCB&) = default;
};

} // namespace IOPI
