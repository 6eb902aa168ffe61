#include "parameters/PARI/ParamVariableSupport.h"

#include <cmath>
#include <limits>

namespace PARI {

namespace {

// The nearest float; beyond the largest float, infinite of the value's sign (a plain conversion
// of such a value is undefined).
float nearestFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kLargest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// Truncated toward zero, reduced to the low 32 bits; 0 for values that are not finite.
std::int32_t truncatedLong(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    const double wrapped = std::fmod(whole, 4294967296.0);
    const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    return static_cast<std::int32_t>(low);
}

} // namespace

VariantPtr variantOfVariable(double value, std::int32_t type)
{
    switch (type) {
    case CVariant::eBool:
        return VariantPtr(new CVariant(value != 0));
    case CVariant::eLong:
        return VariantPtr(new CVariant(truncatedLong(value)));
    case CVariant::eFloat:
        return VariantPtr(new CVariant(nearestFloat(value)));
    default:
        return VariantPtr();
    }
}

VariantPtr variantOfVariableThroughFloat(double value, std::int32_t type)
{
    if (!CVariant::isScalarType(type)) {
        return VariantPtr();
    }
    return VariantPtr(new CVariant(nearestFloat(value), static_cast<CVariant::EType>(type)));
}

} // namespace PARI
