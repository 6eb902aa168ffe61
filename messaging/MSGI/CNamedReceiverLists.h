#pragma once
// The routing of a message class whose receivers subscribe by a key (an item id, a window name, a
// key or encoder code): one receiver list per key, guarded by the class's channel mutex. An entry
// is made, with an empty list, the first time a receiver joins its key; whether it goes again when
// its list becomes empty is the class's choice (EmptyLists).
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <string>

namespace MSGI {

class IMsgReceiver;

// What becomes of a key whose last receiver leaves.
enum class EmptyLists {
    kept,    // the entry stays, with its empty list
    dropped, // the entry goes with its last receiver
};

// A static object of the message class's file, made after the class's channel. Key: any type
// with operator<. Any thread.
template <class Key = std::string>
class CNamedReceiverLists {
public:
    explicit CNamedReceiverLists(IMsgChannel& channel, EmptyLists empty = EmptyLists::kept)
        : m_channel(channel), m_empty(empty)
    {
    }

    CNamedReceiverLists(const CNamedReceiverLists&) = delete;
    CNamedReceiverLists& operator=(const CNamedReceiverLists&) = delete;

    // The receivers of the key (0 without an entry).
    std::uint32_t getCount(const Key& key)
    {
        BTI::CMutexGuard guard(m_channel.getMutex());
        auto found = m_lists.find(key);
        return found == m_lists.end() ? 0 : found->second.getCount();
    }

    // The number of keys with an entry.
    std::uint32_t getEntryCount()
    {
        BTI::CMutexGuard guard(m_channel.getMutex());
        return static_cast<std::uint32_t>(m_lists.size());
    }

    // Adds the receiver to the key's list (once), making the entry, or removes it. A null receiver
    // is a programming error (assertion).
    void subscribe(const Key& key, bool add, IMsgReceiver* receiver)
    {
        TCSI_ASSERT(receiver != nullptr);
        BTI::CMutexGuard guard(m_channel.getMutex());
        if (add) {
            m_lists[key].addReceiver(receiver);
            return;
        }
        auto found = m_lists.find(key);
        if (found != m_lists.end()) {
            leave(found, receiver);
        }
    }

    // Removes the receiver from every list.
    void unsubscribeEverywhere(IMsgReceiver* receiver)
    {
        BTI::CMutexGuard guard(m_channel.getMutex());
        for (auto list = m_lists.begin(); list != m_lists.end();) {
            list = leave(list, receiver);
        }
    }

    // Posts the message to the receivers of the key (all of them for key 0, else the one with that
    // receiver key); false for a key without an entry. The caller holds the channel mutex (the
    // channel's send does).
    bool deliver(IMessage* message, const Key& key, IMessage::ReceiverKey receiver)
    {
        auto found = m_lists.find(key);
        return found != m_lists.end() && found->second.deliver(message, receiver);
    }

private:
    using Lists = std::map<Key, IMsgReceiverList>;

    // Takes the receiver off the list and, when the class drops empty lists and this one is, its
    // entry; the entry after it.
    typename Lists::iterator leave(typename Lists::iterator list, IMsgReceiver* receiver)
    {
        list->second.removeReceiver(receiver);
        if (m_empty == EmptyLists::dropped && list->second.getCount() == 0) {
            return m_lists.erase(list);
        }
        return std::next(list);
    }

    IMsgChannel& m_channel;
    const EmptyLists m_empty;
    Lists m_lists;
};

} // namespace MSGI
