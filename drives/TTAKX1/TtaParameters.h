#pragma once
// Reading the thread tension's parameters: the value of the last parameter-changed message of an
// id, from its TEMP layer with fall-through. Package-internal.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <optional>

namespace TTAKX1 {

// The value of the id's TEMP layer with fall-through; nothing when the id was never announced,
// holds no value there or holds no number or flag.
PARI::VariantConstPtr lastParameterValue(std::uint16_t id);
std::optional<std::int32_t> lastLongParameter(std::uint16_t id);
std::optional<bool> lastBoolParameter(std::uint16_t id);

} // namespace TTAKX1
