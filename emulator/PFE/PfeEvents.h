#pragma once
// The platform emulator's own events.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace PFE {

// Starts an emulator component (a script activation begins to watch its input).
class evPFEStart : public FwEvent {
public:
    static constexpr std::int32_t kId = 29803;
    evPFEStart() : FwEvent(kId) {}
};

// Stops an emulator component.
class evPFEStop : public FwEvent {
public:
    static constexpr std::int32_t kId = 29804;
    evPFEStop() : FwEvent(kId) {}
};

} // namespace PFE
