#pragma once
// The numeric message bus as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<IMsgBusMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace MSBI {

class IMsgBusMGR : public SYMI::ISubSystemMGR {};

} // namespace MSBI
