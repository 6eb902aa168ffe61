#pragma once
// Fixed-point values as the streamers carry them: a signed 32-bit integer holding the value
// times 2048, streamed as the double it stands for.
#include <cstdint>

namespace SERI {

// The scale of a fixed-point integer: 1.0 is 2048.
constexpr double kFixedPointScale = 2048.0;

// fixed / 2048.0, exactly.
double fixedToDouble(std::int32_t fixed);
// value * 2048.0 truncated towards zero; values beyond the 32-bit range saturate and NaN gives
// 0, because the double may come from outside input.
std::int32_t doubleToFixed(double value);

} // namespace SERI
