#pragma once
// The manual increment encoders (the knobs) as the other components see it. The start-up publishes
// the manager once through SYMI::CManagerSingleton<IManualIncrementEncoderMGR> (a null or a second
// one is a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>

namespace MIEI {

class IManualIncrementEncoder;

class IManualIncrementEncoderMGR : public SYMI::ISubSystemMGR {
public:
    // The knob with the encoder code (1 or 2), or null for another code or before the create step.
    virtual IManualIncrementEncoder* getEncoder(std::int16_t code) = 0;
};

} // namespace MIEI
