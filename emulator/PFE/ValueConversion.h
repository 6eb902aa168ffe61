#pragma once
// Package-internal: how the emulated points turn a node's double into the integers of the IO-point
// interfaces. Nothing outside PFE includes this header.
#include <cmath>
#include <cstdint>

namespace PFE {

// The value truncated toward zero, of which the low 32 bits are taken (so -1.5 gives 0xFFFFFFFF,
// read as the signed -1). Values that no 64-bit integer holds (infinite, not-a-number, beyond
// 2^63) give 0, as the host's conversion of such values to a 64-bit integer leaves no low bits.
inline std::uint32_t lowBits32(double value)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    const double truncated = std::trunc(value);
    if (!(truncated > -kLimit && truncated < kLimit)) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(truncated)));
}

} // namespace PFE
