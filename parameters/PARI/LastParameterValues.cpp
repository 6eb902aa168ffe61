#include "parameters/PARI/LastParameterValues.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

namespace PARI {

namespace {

// Only numbers and flags are read here: another type would stop the numeric getters.
std::optional<std::int32_t> longOf(const VariantConstPtr& value)
{
    if (value.isNull() || !CVariant::isScalarType(value->getType())) {
        return std::nullopt;
    }
    return value->getLong();
}

} // namespace

std::optional<std::int32_t> lastLongValue(std::uint16_t id)
{
    const ParameterConstPtr parameter = CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return std::nullopt;
    }
    return longOf(parameter->getValue(CParameter::eTemporaryLayer, true));
}

std::optional<std::int32_t> lastLongMinimum(std::uint16_t id)
{
    const ParameterConstPtr parameter = CMsgPARParameterChanged::getParameter(id);
    return parameter.isNull() ? std::nullopt : longOf(parameter->getMinValue());
}

std::optional<std::int32_t> lastLongMaximum(std::uint16_t id)
{
    const ParameterConstPtr parameter = CMsgPARParameterChanged::getParameter(id);
    return parameter.isNull() ? std::nullopt : longOf(parameter->getMaxValue());
}

} // namespace PARI
