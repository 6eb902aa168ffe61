#pragma once
// What the parameter commands that work with session variables share: turning a variable's value
// into a value of a parameter's dictionary type. Package-internal. Thread: the command's session's.
#include "parameters/PARI/CVariant.h"

#include <cstdint>

namespace PARI {

// A variant of the dictionary type (boolean, long or float) holding the variable's value:
// boolean true unless the value is 0, long the value truncated toward zero (its low 32 bits when
// it does not fit), float the nearest float. Null for any other type.
VariantPtr variantOfVariable(double value, std::int32_t type);
// The same after the value has passed through the nearest 32-bit float, as the confirmed change
// request makes it: 16777217 becomes 16777216 even for a long.
VariantPtr variantOfVariableThroughFloat(double value, std::int32_t type);

} // namespace PARI
