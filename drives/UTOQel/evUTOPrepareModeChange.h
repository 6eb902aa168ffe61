#pragma once
// A mode change is prepared: the observer leaves its service test for the configuration it had.
// Queued by the manager on the observer's thread from a class pool of 8.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UTOQel {

class evUTOPrepareModeChange : public FwEvent {
    MMU_POOLED_CLASS

    static constexpr std::int32_t kId = 31321;
    static constexpr std::uint32_t kPoolSize = 8;

    explicit evUTOPrepareModeChange(FwReactive* destination) : FwEvent(kId, destination) {}
};

} // namespace UTOQel
