#pragma once
// The linear mapping between millimetres and device steps that the axes' state messages carry
// (device range, logical range, and the step and millimetre values that correspond). The
// conversions run in single precision, as every user of the axes computes them, and do not
// clamp: a position outside the range maps outside it. A plain value; any thread.
#include <cstdint>

namespace NPXI {

struct CAxisMapping {
    std::int32_t minSteps = 0;
    std::int32_t maxSteps = 0;
    float minMm = 0;
    float maxMm = 0;
    std::int32_t stepOrg = 0;
    float mmOrg = 0;

    // (mm - mmOrg) * (maxSteps - minSteps) / (maxMm - minMm), rounded half away from zero, plus
    // stepOrg. A result beyond the 32-bit range (an empty logical range included) gives the
    // nearest end.
    std::int32_t mmToSteps(float mm) const;
    // mmOrg + (maxMm - minMm) * (steps - stepOrg) / (maxSteps - minSteps).
    float stepsToMm(std::int32_t steps) const;
};

} // namespace NPXI
