#pragma once
// The events of the parameter controller: the callbacks of its port on the PC link arrive on the
// link's threads and become events that the controller queues to itself and handles on its own
// thread. Each class keeps a pool of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace PAC {

// The link to the PC failed: every subscription ends.
class evPACSerialProtokollConnectionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1001;
    evPACSerialProtokollConnectionFailed() : FwEvent(kId) {}
};

// Command messages of the PC wait in the port's queue.
class evPACSerialProtokollReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1002;
    evPACSerialProtokollReceived() : FwEvent(kId) {}
};

// A value message has left.
class evPACSerialProtokollSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1003;
    evPACSerialProtokollSent() : FwEvent(kId) {}
};

} // namespace PAC
