#pragma once
// The events of the knobs, sent by their manager and handled on the manager's thread. Each class
// takes its blocks from a pool of 8 of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace MIES {

// The manager prepares the termination: the knob stops listening to the bus.
class evMIESPrepareTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 16201;
    evMIESPrepareTerminate() : FwEvent(kId) {}
};

// The manager terminates: the knob has ended listening and ends its statechart.
class evMIESTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 16202;
    evMIESTerminate() : FwEvent(kId) {}
};

} // namespace MIES
