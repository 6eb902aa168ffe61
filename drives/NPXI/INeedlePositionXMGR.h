#pragma once
// The needle position X as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<INeedlePositionXMGR> (a null or a second one is a fatal error);
// the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace NPXI {

class INeedlePositionXMGR : public SYMI::ISubSystemMGR {
public:
    // The subsystem's name, the key of its thread configuration.
    const char* getName() const override { return "NPX"; }
};

} // namespace NPXI
