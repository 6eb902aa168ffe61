#pragma once
// A communication channel: a byte stream to one peer with one client, one receive and one send
// request at a time, each ended through the client's ICommunicationChannelCB.
// CCommunicationChannelAbstract gives the rules; a concrete channel adds the transport.
#include "io/IOPI/points/IIOPoint.h"

#include <cstdint>

namespace IOPI {

class ICommunicationChannelCB;

class ICommunicationChannel : public IIOPoint {
public:
    // The point as a communication channel; null when it is of another kind.
    static ICommunicationChannel* fromIOPoint(IIOPoint* point) { return dynamic_cast<ICommunicationChannel*>(point); }

    // Starts one receive of exactly length bytes into the buffer, which stays the caller's and
    // must live until onReceived.
    virtual bool receive(void* buffer, std::uint32_t length) = 0;
    // Attaches the one client.
    virtual bool setCallback(ICommunicationChannelCB* callback) = 0;
    // Starts one send of the data, which must live until onSent.
    virtual bool send(const void* data, std::uint32_t length) = 0;
    // Settings of the transport; only while the channel is closed.
    virtual bool configure(int first, int second) = 0;
    // Detaches the client.
    virtual bool removeCallback(ICommunicationChannelCB* callback) = 0;
    // How many bytes a receive started now would take from what the channel holds already: a
    // receive of at most that many completes before receive returns, with onReceived on the
    // calling thread. 0 when the channel holds none, or cannot tell.
    virtual std::uint32_t getReadyBytes() { return 0; }
    // The most bytes the user may give one send when it has several pieces of its stream ready,
    // which it may then send together: a channel that keeps no boundaries between sends delivers
    // them to the peer as it would one after the other. 0 when each send travels as a unit of its
    // own (one send, one message of a carrier), so pieces must be sent one by one.
    virtual std::uint32_t getSendBatchBytes() { return 0; }
};

} // namespace IOPI
