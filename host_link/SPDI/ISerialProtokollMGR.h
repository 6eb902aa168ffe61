#pragma once
// The framed serial protocol of the PC link as the other components see it. The start-up publishes
// the manager once through SYMI::CManagerSingleton<ISerialProtokollMGR> (a null or a second one is
// a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace SPDI {

class ISerialProtokollMGR : public SYMI::ISubSystemMGR {};

} // namespace SPDI
