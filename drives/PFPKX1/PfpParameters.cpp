/*
 * Reads parameter values as optional numbers, so that a missing parameter or a value that is not a
 * scalar gives none and not 0. Both parameterLong and lastParameterNumber go through
 * parameterNumber, which does the null and type checks.
 */
#include "drives/PFPKX1/PfpParameters.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "parameters/PARI/CVariant.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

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

std::optional<std::int32_t> parameterLong(const PARI::ParameterConstPtr& parameter)
{
    const std::optional<double> value = parameterNumber(parameter);
    if (!value) {
        return std::nullopt;
    }
    // NaN fails both comparisons.
    if (!(*value >= std::numeric_limits<std::int32_t>::min() && *value <= std::numeric_limits<std::int32_t>::max())) {
        // The range is checked before the cast, because converting a double that does not fit is
        // undefined in C++. The check uses the untruncated value, so 2147483647.5 is refused as
        // well.
        char text[96];
        std::snprintf(text, sizeof text, "parameter %u: the value %g is no long; ignored",
                      static_cast<unsigned>(parameter->getId()), *value);
        g_trace.line(TCSI::kTraceError, text);
        return std::nullopt;
    }
    // Truncates towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<std::int32_t>(*value);
}

std::optional<double> lastParameterNumber(std::uint16_t id)
{
    return parameterNumber(PARI::CMsgPARParameterChanged::getParameter(id));
}

} // namespace PFPKX1
