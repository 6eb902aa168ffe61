#pragma once
// The receivers of one channel, without duplicates, ordered by the priority value of their
// threads taken as unsigned numbers (normal, above normal, highest, then idle, lowest, below
// normal). Synchronous receivers are called, and the events of the others queued, in this order.
// Guarded by its channel's mutex; owned by the channel.
#include "messaging/MSGI/IMessage.h"

#include <cstdint>
#include <vector>

namespace MSGI {

class IMsgReceiver;

class IMsgReceiverList {
public:
    // Posts the message to every receiver (key 0) or to the first receiver whose address is the
    // key; true when at least one took it.
    bool deliver(IMessage* message, IMessage::ReceiverKey key);
    // A null receiver stops the program. Adds it once, then sorts the whole list.
    void addReceiver(IMsgReceiver* receiver);
    // Keeps the order of the others.
    void removeReceiver(IMsgReceiver* receiver);
    std::uint32_t getCount() const { return static_cast<std::uint32_t>(m_receivers.size()); }

private:
    std::vector<IMsgReceiver*> m_receivers;
};

} // namespace MSGI
