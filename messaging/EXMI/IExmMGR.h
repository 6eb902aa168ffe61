#pragma once
// The exception manager as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<IExmMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace EXMI {

class IExmMGR : public SYMI::ISubSystemMGR {};

} // namespace EXMI
