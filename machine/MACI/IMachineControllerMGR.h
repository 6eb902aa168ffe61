#pragma once
// The machine controller (run modes and sub-modes, start-up mode, stitch counter) as the other
// components see it. The start-up publishes the manager once through
// SYMI::CManagerSingleton<IMachineControllerMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace MACI {

class IMachineControllerMGR : public SYMI::ISubSystemMGR {};

} // namespace MACI
