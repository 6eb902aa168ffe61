#pragma once
// The events of the input pollers. Each post makes a new event from the class's own pool of 128
// blocks; the framework deletes it after its dispatch.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <utility>

namespace UHD {

// Start polling.
class evUHDStart : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 27201;
    evUHDStart() : FwEvent(kId) {}
};

// Stop polling.
class evUHDStop : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 27202;
    evUHDStop() : FwEvent(kId) {}
};

// Deinitialise for good. The event holds a reference to the owner's confirmation token, so the
// step is confirmed only once the event is gone, that is after its dispatch.
class evUHDDeinit : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 27203;
    explicit evUHDDeinit(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), m_token(std::move(token)) {}

private:
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace UHD
