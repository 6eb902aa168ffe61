#pragma once
// The run mode "Service" or "ProductionTest" was entered: the observer starts its service test.
// Queued by the manager on the observer's thread from a class pool of 8.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UTOQel {

class evUTOEnterSRCMode : public FwEvent {
    MMU_POOLED_CLASS

    static constexpr std::int32_t kId = 31320;
    static constexpr std::uint32_t kPoolSize = 8;

    explicit evUTOEnterSRCMode(FwReactive* destination) : FwEvent(kId, destination) {}
};

} // namespace UTOQel
