#pragma once
// The events of the message gateway: the port callbacks of its two halves, which arrive on the
// PC link's thread, become events that each half queues to itself and handles on the gateway's
// thread. Each class keeps a pool of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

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

} // namespace MGC
