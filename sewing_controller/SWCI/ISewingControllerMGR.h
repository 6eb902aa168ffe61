#pragma once
// The sewing controller (combination start, stitch supply to the logical axes) as the other
// components see it. The start-up publishes the manager once through
// SYMI::CManagerSingleton<ISewingControllerMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace SWCI {

class ISewingControllerMGR : public SYMI::ISubSystemMGR {};

} // namespace SWCI
