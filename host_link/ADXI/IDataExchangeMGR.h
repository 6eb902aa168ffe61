#pragma once
// The data exchange with the PC (files, objects and folders over the PC link) as the other
// components see it. The start-up publishes the manager once through
// SYMI::CManagerSingleton<IDataExchangeMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace ADXI {

class IDataExchangeMGR : public SYMI::ISubSystemMGR {};

} // namespace ADXI
