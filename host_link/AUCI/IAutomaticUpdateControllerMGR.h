#pragma once
// The automatic update controller (update status, backup and restore of user settings) as the other
// components see it. The start-up publishes the manager once through
// SYMI::CManagerSingleton<IAutomaticUpdateControllerMGR> (a null or a second one is a fatal error);
// the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace AUCI {

class IAutomaticUpdateControllerMGR : public SYMI::ISubSystemMGR {};

} // namespace AUCI
