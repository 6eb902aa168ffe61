#pragma once
// The presser-foot pressure as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<IPresserFootPressureMGR> (a null or a second one is a fatal
// error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>

namespace PFPI {

class IPresserFootPressureMGR : public SYMI::ISubSystemMGR {
public:
    // The subsystem's name, the key of its thread configuration.
    const char* getName() const override { return "PFP"; }
    // The version of the pressure control's interface; the manager answers 0 and nobody asks yet.
    virtual std::int32_t getVersionCode() const = 0;
};

} // namespace PFPI
