#pragma once
// For the tests: the ids of the catalog-node properties that the tests give their nodes, and a
// parameter holding a value, as a property is held.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>

namespace platest {

inline constexpr std::uint16_t kStringValue = 234; // KVD_FEATURE_STRING_VALUE
inline constexpr std::uint16_t kObjectId = 45;     // KVD_PERSISTENT_OBJECT_ID

// The parameter of that id, owning the value.
inline PARI::ParameterPtr parameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

} // namespace platest
