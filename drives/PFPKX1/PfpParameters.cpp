#include "drives/PFPKX1/PfpParameters.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

namespace PFPKX1 {

std::optional<double> parameterNumber(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return std::nullopt;
    }
    return value->getDouble();
}

std::optional<double> lastParameterNumber(std::uint16_t id)
{
    return parameterNumber(PARI::CMsgPARParameterChanged::getParameter(id));
}

} // namespace PFPKX1
