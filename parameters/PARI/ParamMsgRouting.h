#pragma once
// Package-internal: what the change and the changed message share. Each class keeps one
// receiver list per parameter id, so that a message reaches only the receivers of its id; the
// lists are guarded by the class's channel mutex. Nothing outside PARI includes this header.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CParameter.h"

#include <array>
#include <cstdint>

namespace SERI {
class ISerContext;
}

namespace MSGI {
class IMsgChannel;
class IMsgReceiver;
} // namespace MSGI

namespace TCSI {
class CTraceObservable;
}

namespace PARI {

// The number of per-id entries: ids 0 to CParameter::kMaxId.
inline constexpr std::int32_t kParamIdCount = CParameter::kMaxId + 1;

// True for an id that has a receiver list and a cache entry.
inline bool hasIdEntry(std::uint32_t id)
{
    return id < static_cast<std::uint32_t>(kParamIdCount);
}

// The receiver lists of one message class by parameter id. A static object of the class's file,
// made after the class's channel. Any thread.
class CParamReceiverLists {
public:
    explicit CParamReceiverLists(MSGI::IMsgChannel& channel) : m_channel(channel) {}

    CParamReceiverLists(const CParamReceiverLists&) = delete;
    CParamReceiverLists& operator=(const CParamReceiverLists&) = delete;

    // 0 for an id without a list.
    std::uint32_t getCount(std::uint16_t id);
    // Adds the receiver to the id's list (once) or removes it. A null receiver or an id without
    // a list is a programming error (assertion).
    void registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver);
    // Removes the receiver from every list.
    void unregisterEverywhere(MSGI::IMsgReceiver* receiver);
    // Posts the message to the receivers of the id (all of them for key 0, else the one with
    // that key); true when one took it, false for an id without a list. The caller holds the
    // channel mutex (the channel's send does).
    bool deliver(MSGI::IMessage* message, std::uint16_t id, MSGI::IMessage::ReceiverKey key);

private:
    MSGI::IMsgChannel& m_channel;
    std::array<MSGI::IMsgReceiverList, kParamIdCount> m_lists;
};

// The clone of the parameter that a message owns; an empty pointer is a programming error
// (assertion).
ParameterPtr cloneForMessage(const ParameterConstPtr& parameter);

// Declares the message's parameter as the complex attribute "Parameter".
void serializeParameter(SERI::ISerContext& context, ParameterPtr& parameter);

// Hands each parameter of the set (a CReadParamSet or a CRwParamSet), in ascending id order, to
// send; true when send took every one.
template <class Set, class Send>
bool sendEach(const Set& set, Send send)
{
    bool allTaken = true;
    typename Set::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        const ParameterConstPtr parameter(set.getNext(iterator));
        if (!parameter.isNull() && !send(parameter)) {
            allTaken = false;
        }
    }
    return allTaken;
}

// The sent record of a parameter message (category Out): serial number, " >>> ", the sender's
// name, ": ", the dictionary name of the id, "=" and the effective value as text ("NULL" when it
// has none). With withLayers, " Default=", " Min=" and " Max=" follow, each only when present.
void traceParameterSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message,
                        const ParameterPtr& parameter, bool withLayers);

} // namespace PARI
