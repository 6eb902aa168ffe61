#pragma once
// Package-internal: how the processor and its walk read a parameter's value, the TEMP layer with
// fall-through as a scalar. Nothing outside USP includes this header.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include <cstdint>

namespace USP::processorvalues {

// False for a null parameter or one without a scalar value.
inline bool readDouble(const PARI::ParameterConstPtr& parameter, double& out)
{
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isScalar()) {
        return false;
    }
    out = value->getDouble();
    return true;
}

inline bool readLong(const PARI::ParameterConstPtr& parameter, std::int32_t& out)
{
    double value = 0.0;
    if (!readDouble(parameter, value)) {
        return false;
    }
    out = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
    return true;
}

inline PARI::ParameterPtr parameterOf(const OperandPtr& link)
{
    return link.isNull() ? PARI::ParameterPtr() : link->getParameter();
}

// The value of a link's parameter.
inline bool readDouble(const OperandPtr& link, double& out)
{
    return readDouble(parameterOf(link), out);
}

inline bool readLong(const OperandPtr& link, std::int32_t& out)
{
    return readLong(parameterOf(link), out);
}

} // namespace USP::processorvalues
