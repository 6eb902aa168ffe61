#pragma once
// The events of the key input control, sent by its manager and handled on the manager's thread.
// Each class takes its blocks from a pool of 8 of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace KICS {

// The manager terminates: the control has ended listening and ends its statechart.
class evKICSTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 15401;
    evKICSTerminate() : FwEvent(kId) {}
};

// The manager prepares the termination: the control stops listening to the bus.
class evKICSPrepareTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 15402;
    evKICSPrepareTerminate() : FwEvent(kId) {}
};

} // namespace KICS
