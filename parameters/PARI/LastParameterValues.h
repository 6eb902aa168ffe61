#pragma once
// The value of a parameter as the parameter-changed messages last announced it: its TEMP layer with
// fall-through, the value every reader of a published parameter takes. Any thread.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <optional>

namespace PARI {

// The value; nothing when the id was never announced, holds no value there, or holds no number or
// flag.
std::optional<std::int32_t> lastLongValue(std::uint16_t id);
// The limits of the last announced parameter as longs; nothing as for the value.
std::optional<std::int32_t> lastLongMinimum(std::uint16_t id);
std::optional<std::int32_t> lastLongMaximum(std::uint16_t id);

} // namespace PARI
