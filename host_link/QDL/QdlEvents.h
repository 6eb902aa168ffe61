#pragma once
// The events of the packet link and of the controller. The device callbacks of the link come from
// the device's thread and only queue these; everything else runs on the manager's thread. Each
// class keeps a pool of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace QDL {

// The controller's serial-protocol port: the connection failed.
class evPACSerialProtokollConnectionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28601;
    evPACSerialProtokollConnectionFailed() : FwEvent(kId) {}
};

// The controller's port: a message waits.
class evPACSerialProtokollReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28602;
    evPACSerialProtokollReceived() : FwEvent(kId) {}
};

// The controller's port: a message has left.
class evPACSerialProtokollSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28603;
    evPACSerialProtokollSent() : FwEvent(kId) {}
};

// The link's device: a read request is complete.
class evQDLDataReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28604;
    evQDLDataReceived() : FwEvent(kId) {}
};

// The link's device: a write request is complete.
class evQDLDataSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28605;
    evQDLDataSent() : FwEvent(kId) {}
};

// The link's device reported an error of the stream.
class evQDLStreamError : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28606;
    explicit evQDLStreamError(std::int32_t code) : FwEvent(kId), errorCode(code) {}
    std::int32_t errorCode;
};

// The link found a start byte.
class evQDLStartOfPackageReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28607;
    evQDLStartOfPackageReceived() : FwEvent(kId) {}
};

// The link received the last byte of a package (delivered or dropped).
class evQDLPackeReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28608;
    evQDLPackeReceived() : FwEvent(kId) {}
};

// Reserved: nothing posts it.
class evQDLSendNextPackage : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28609;
    evQDLSendNextPackage() : FwEvent(kId) {}
};

// Starts the link.
class evQDLStart : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 28610;
    evQDLStart() : FwEvent(kId) {}
};

} // namespace QDL
