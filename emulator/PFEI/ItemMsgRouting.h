#pragma once
// Package-internal: the routing of the item messages by item id. Each message class keeps one
// receiver list per item id (for the announcement: per filter, "" accepting every id), guarded by
// the class's channel mutex. An entry is made, with an empty list, the first time a receiver joins
// its id, and is never removed. Nothing outside PFEI includes this header.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiverList.h"

#include <cstdint>
#include <map>
#include <string>

namespace MSGI {
class IMsgChannel;
class IMsgReceiver;
} // namespace MSGI

namespace PFEI {

// A static object of the message class's file, made after the class's channel. Any thread.
class CItemReceiverLists {
public:
    explicit CItemReceiverLists(MSGI::IMsgChannel& channel) : m_channel(channel) {}

    CItemReceiverLists(const CItemReceiverLists&) = delete;
    CItemReceiverLists& operator=(const CItemReceiverLists&) = delete;

    // The receivers of the id (0 without an entry).
    std::uint32_t getCount(const std::string& itemId);
    // The number of ids with an entry.
    std::uint32_t getEntryCount();
    // Adds the receiver to the id's list (once), making the entry, or removes it. A null receiver
    // is a programming error (assertion).
    void subscribe(const std::string& itemId, bool add, MSGI::IMsgReceiver* receiver);
    // Removes the receiver from every list.
    void unsubscribeEverywhere(MSGI::IMsgReceiver* receiver);
    // Posts the message to the receivers of the id (all of them for key 0, else the one with that
    // key); false for an id without an entry. The caller holds the channel mutex (the channel's
    // send does).
    bool deliver(MSGI::IMessage* message, const std::string& itemId, MSGI::IMessage::ReceiverKey key);

private:
    MSGI::IMsgChannel& m_channel;
    std::map<std::string, MSGI::IMsgReceiverList> m_lists;
};

} // namespace PFEI
