#pragma once
// Package-internal: the time accounting that the stepper commands share.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace UHD {

// The part of timeUs that the strategy leaves after a move of steps steps (negative when the move
// overruns it), computed without driving anything.
inline std::int32_t timeLeftUs(IOPI::IStepperRampStrategy& strategy, std::int32_t steps, std::int32_t timeUs)
{
    strategy.calculate(steps, timeUs, nullptr);
    return timeUs;
}

} // namespace UHD
