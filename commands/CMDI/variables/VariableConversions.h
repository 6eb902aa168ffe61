#pragma once
// Conversions of a variable's value (a double) into whole numbers of a fixed width, for the
// binding of variables to attributes and for whole-number reads of variables. Package-internal.
#include <cstdint>

namespace CMDI {

// The value truncated toward zero, reduced to its low 32 bits (two's complement for negative
// values); 0 for values that are not finite.
std::uint32_t toLow32Bits(double value);
// The nearest float; values that round beyond the largest float become infinite of their sign.
float toNearestFloat(double value);

} // namespace CMDI
