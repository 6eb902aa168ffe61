#pragma once
// The sewing-tool condition checks with user confirmation as the other components see it. The
// start-up publishes the manager once through SYMI::CManagerSingleton<ICCVMGR> (a null or a second
// one is a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace CCVI {

class ICCVMGR : public SYMI::ISubSystemMGR {};

} // namespace CCVI
