#pragma once
// Reads of parameter values that the package shares. Package-internal.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <optional>

namespace PFPKX1 {

// The parameter's number in the TEMP layer with fall-through; none without a numeric value.
std::optional<double> parameterNumber(const PARI::ParameterConstPtr& parameter);
// The parameter's number as a whole number; none without a numeric value, and none, with an Error
// trace naming the parameter and the value, for a value that is no number or beyond a long.
std::optional<std::int32_t> parameterLong(const PARI::ParameterConstPtr& parameter);
// The same of the last changed message delivered for the id. Any thread.
std::optional<double> lastParameterNumber(std::uint16_t id);

} // namespace PFPKX1
