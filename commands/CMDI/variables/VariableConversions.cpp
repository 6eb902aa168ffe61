#include "commands/CMDI/variables/VariableConversions.h"

#include <cmath>
#include <limits>

namespace CMDI {

std::uint32_t toLow32Bits(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kModulus = 4294967296.0; // 2^32
    // fmod is exact, so even values far beyond 32 bits keep their true low bits.
    double low = std::fmod(std::trunc(value), kModulus);
    if (low < 0) {
        low += kModulus;
    }
    return static_cast<std::uint32_t>(low);
}

float toNearestFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half a unit in the last place of the largest float: from there on the nearest is infinite.
    const double kOverflow = kMax + std::ldexp(1.0, 103);
    if (std::fabs(value) > kMax) {
        const float limit =
            std::fabs(value) >= kOverflow ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
        return value < 0 ? -limit : limit;
    }
    return static_cast<float>(value);
}

} // namespace CMDI
