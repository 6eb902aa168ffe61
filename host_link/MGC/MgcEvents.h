#pragma once
// The events of the message gateway: the port callbacks of its two halves, which arrive on the
// PC link's thread, become events that each half queues to itself and handles on the gateway's
// thread. Each class keeps a pool of its own.
// None of the events carries anything: one received event takes every request that waits at the
// port, a sent or failed one needs nothing. The link calls back once per message, so a PC that
// sends a burst of requests (and their replies) makes as many callbacks, faster than the gateway's
// thread takes the events, and one event per callback would run the small pools empty. A half
// therefore queues an event only when none of its kind waits in its queue (postOnce), and at most
// two of a kind exist at a time: one queued, one being handled.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <cstdint>

namespace MGC {

// Port 5 (messages forwarded to the PC): a message could not be sent, or the link went.
class evMGCReceiverSerialProtokollConnectionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29001;
    evMGCReceiverSerialProtokollConnectionFailed() : FwEvent(kId) {}
};

// Port 5: a request of the PC waits in the port's queue.
class evMGCReceiverSerialProtokollReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29002;
    evMGCReceiverSerialProtokollReceived() : FwEvent(kId) {}
};

// Port 5: a forwarded message has left.
class evMGCReceiverSerialProtokollSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29003;
    evMGCReceiverSerialProtokollSent() : FwEvent(kId) {}
};

// Port 6 (messages sent by the PC): a reply could not be sent, or the link went.
class evMGCSenderSerialProtokollConnectionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29004;
    evMGCSenderSerialProtokollConnectionFailed() : FwEvent(kId) {}
};

// Port 6: a request of the PC waits in the port's queue.
class evMGCSenderSerialProtokollReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29005;
    evMGCSenderSerialProtokollReceived() : FwEvent(kId) {}
};

// Port 6: a reply has left.
class evMGCSenderSerialProtokollSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 29006;
    evMGCSenderSerialProtokollSent() : FwEvent(kId) {}
};

// Queues a new Event to the half unless one of its kind waits there still (queued, which the
// half clears as it takes the event, before it acts on it); a queueing the half's thread refuses
// is a fatal error. Any thread.
template <class Event>
void postOnce(FwReactive& half, std::atomic<bool>& queued)
{
    if (!queued.exchange(true)) {
        TCSI_ASSERT(half.send(new Event));
    }
}

} // namespace MGC
