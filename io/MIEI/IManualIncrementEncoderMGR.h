#pragma once
// The manual increment encoders (the knobs) as the other components see it. The start-up publishes
// the manager once through SYMI::CManagerSingleton<IManualIncrementEncoderMGR> (a null or a second
// one is a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace MIEI {

class IManualIncrementEncoderMGR : public SYMI::ISubSystemMGR {};

} // namespace MIEI
