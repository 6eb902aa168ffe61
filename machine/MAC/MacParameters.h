#pragma once
// Package-internal: a parameter as the machine controller publishes it, the value in its DEFAULT
// layer and no limits. Nothing outside machine/MAC includes this header.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>

namespace MAC {

template <class Value>
PARI::ParameterPtr defaultValued(std::uint16_t id, Value value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

} // namespace MAC
