#pragma once
// The persistence (object archives, class catalog) as the other components see it. The start-up
// publishes the manager once through SYMI::CManagerSingleton<IPersistenceMGR> (a null or a second
// one is a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace PLAI {

class IPersistenceMGR : public SYMI::ISubSystemMGR {};

} // namespace PLAI
