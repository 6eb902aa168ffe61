#pragma once
// Reading a parameter's effective value (its temporary layer with fall-through to the lower
// layers) as the UI utilities' models and the audio output use it.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace UICUtil {

// The value as a boolean; false when there is no parameter, its value is null or not scalar.
bool readParameterBool(const PARI::ParameterConstPtr& parameter, bool& value);
// The value as a long; false when there is no parameter or its value is null or not a number.
bool readParameterLong(const PARI::ParameterConstPtr& parameter, std::int32_t& value);

} // namespace UICUtil
