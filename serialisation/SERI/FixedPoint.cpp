/*
 * Converts between doubles and 32-bit integers scaled by 2048.
 */
#include "serialisation/SERI/FixedPoint.h"

#include <cmath>
#include <limits>

namespace SERI {

double fixedToDouble(std::int32_t fixed)
{
    return static_cast<double>(fixed) / kFixedPointScale;
}

std::int32_t doubleToFixed(double value)
{
    double scaled = std::trunc(value * kFixedPointScale);
    // NaN would fail both range checks below and reach the cast.
    if (std::isnan(scaled)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Clamped while still a double, as casting an out-of-range value is undefined: 1048576.0
    // scales to 2147483648 and gives 2147483647.
    if (scaled <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (scaled >= kHighest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(scaled);
}

} // namespace SERI
