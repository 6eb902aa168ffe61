#include "drives/NPXI/CAxisMapping.h"

#include <cmath>
#include <limits>

namespace NPXI {

namespace {

// Truncation toward zero of a float into 32 bits; NaN gives 0, values beyond the range the
// nearest end (a plain conversion would be undefined there).
std::int32_t truncateAxisSteps(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float kLimit = 2147483648.0F; // 2^31, exact in a float
    if (value >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t CAxisMapping::mmToSteps(float mm) const
{
    const float offset = mm - mmOrg;
    const float scaled = static_cast<float>(static_cast<std::int64_t>(maxSteps) - minSteps) * offset;
    const float steps = scaled / (maxMm - minMm);
    const std::int32_t rounded = truncateAxisSteps(steps >= 0 ? steps + 0.5F : steps - 0.5F);
    // In 64 bits: the origin can carry the sum past the 32-bit range.
    const std::int64_t result = static_cast<std::int64_t>(rounded) + stepOrg;
    if (result > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (result < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(result);
}

float CAxisMapping::stepsToMm(std::int32_t steps) const
{
    const float offset = static_cast<float>(static_cast<std::int64_t>(steps) - stepOrg);
    const float scaled = (maxMm - minMm) * offset;
    return mmOrg + scaled / static_cast<float>(static_cast<std::int64_t>(maxSteps) - minSteps);
}

} // namespace NPXI
