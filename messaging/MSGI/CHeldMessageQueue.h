#pragma once
// The messages sent before the system is initialised, in arrival order, each with a reference
// of the queue. One process-wide object, holding from the start until releaseAll switches it
// off, and again from the next framework's start (holdAgain). Any thread; its mutex comes before any channel's mutex.
#include "framework/BTI/CMutex.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"

#include <cstddef>
#include <vector>

namespace MSGI {

class CHeldMessageQueue {
public:
    // Made on first use and never destroyed: the held messages belong to pools that are static
    // objects of other files, which may be gone at exit.
    static CHeldMessageQueue& instance();

    // While holding, keeps the message; otherwise sends it at once to every receiver of its
    // current channel.
    void hold(IMessage* message);
    // Sends every held message to every receiver of its channel, in arrival order; then drops
    // them when clear is set, and sets the holding flag.
    void releaseAll(bool clear, bool holding);

    // Drops every held message (released outside the lock): the framework's end, when no
    // framework thread is left to receive them.
    void dropAll();
    // Holds the first sends again: the start of the next framework of the process.
    void holdAgain();

    std::size_t getCount();
    bool isHolding();

private:
    CHeldMessageQueue() = default;

    BTI::CMutex m_mutex;
    bool m_holding = true;
    std::vector<MMU::CRcPtr<IMessage>> m_messages;
};

} // namespace MSGI
