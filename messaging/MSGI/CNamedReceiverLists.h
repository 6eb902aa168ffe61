#pragma once
// The routing of a message class whose receivers subscribe by name (an item id, a window name):
// one receiver list per name, guarded by the class's channel mutex. An entry is made, with an
// empty list, the first time a receiver joins its name, and is never removed.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiverList.h"

#include <cstdint>
#include <map>
#include <string>

namespace MSGI {

class IMsgChannel;
class IMsgReceiver;

// A static object of the message class's file, made after the class's channel. Any thread.
class CNamedReceiverLists {
public:
    explicit CNamedReceiverLists(IMsgChannel& channel) : m_channel(channel) {}

    CNamedReceiverLists(const CNamedReceiverLists&) = delete;
    CNamedReceiverLists& operator=(const CNamedReceiverLists&) = delete;

    // The receivers of the name (0 without an entry).
    std::uint32_t getCount(const std::string& name);
    // The number of names with an entry.
    std::uint32_t getEntryCount();
    // Adds the receiver to the name's list (once), making the entry, or removes it. A null receiver
    // is a programming error (assertion).
    void subscribe(const std::string& name, bool add, IMsgReceiver* receiver);
    // Removes the receiver from every list.
    void unsubscribeEverywhere(IMsgReceiver* receiver);
    // Posts the message to the receivers of the name (all of them for key 0, else the one with that
    // key); false for a name without an entry. The caller holds the channel mutex (the channel's
    // send does).
    bool deliver(IMessage* message, const std::string& name, IMessage::ReceiverKey key);

private:
    IMsgChannel& m_channel;
    std::map<std::string, IMsgReceiverList> m_lists;
};

} // namespace MSGI
