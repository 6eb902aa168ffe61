#pragma once
// The events of the power-down observer, handled on its thread. The requests take their blocks
// from a pool of 8 of their own each; the power-down event is the observer's member, reused for
// every detection.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <utility>

namespace PDOI {
class IPowerDownCB;
}

namespace PDOZB2 {

// The manager prepares the termination: the observer lets go of its input. The token confirms
// the step when the event goes.
class evPDODeInit : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 15201;
    explicit evPDODeInit(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};

// The input reported a power down. Not deleted after consumption.
class evPDOPowerDown : public FwEvent {
public:
    static constexpr std::int32_t kId = 15202;
    evPDOPowerDown() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

class evPDORegister : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 15203;
    explicit evPDORegister(PDOI::IPowerDownCB* callback) : FwEvent(kId), callback(callback) {}
    PDOI::IPowerDownCB* callback;
};

class evPDOUnregister : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 15204;
    explicit evPDOUnregister(PDOI::IPowerDownCB* callback) : FwEvent(kId), callback(callback) {}
    PDOI::IPowerDownCB* callback;
};

} // namespace PDOZB2
