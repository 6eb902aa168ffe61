/*
 * Reads the last announced value of a parameter and hands it out as a number or a flag. Both typed
 * readers go through lastParameterValue, which answers an unusable value with a null pointer, and
 * they turn that into an empty optional.
 */
#include "drives/TTAKX1/TtaParameters.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

namespace TTAKX1 {

PARI::VariantConstPtr lastParameterValue(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // Only numbers and flags are read here; another type would stop the numeric getters.
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return PARI::VariantConstPtr();
    }
    return value;
}

std::optional<std::int32_t> lastLongParameter(std::uint16_t id)
{
    const PARI::VariantConstPtr value = lastParameterValue(id);
    if (value.isNull()) {
        // Empty rather than 0, so a caller can tell a missing parameter from one set to 0.
        return std::nullopt;
    }
    return value->getLong();
}

std::optional<bool> lastBoolParameter(std::uint16_t id)
{
    const PARI::VariantConstPtr value = lastParameterValue(id);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value->getBool();
}

} // namespace TTAKX1
