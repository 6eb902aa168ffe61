#pragma once
// The length measurement sensor as the other components see it. The start-up publishes the manager
// once through SYMI::CManagerSingleton<ILengthMeasurementSystemMGR> (a null or a second one is a
// fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace LMSI {

class ILengthMeasurementSystemMGR : public SYMI::ISubSystemMGR {
public:
    // The subsystem's name, the key of its thread configuration.
    const char* getName() const override { return "LMS"; }
};

} // namespace LMSI
