#pragma once
// Package-internal: the small value and operand helpers that the segment's source files share
// (reading parameters and links, making new parameters, links and operand trees). Nothing
// outside USP includes this header.
#include "framework/BTI/TextUtilities.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CConditionalOperation.h"
#include "stitch_processor/USP/operands/CConstantOperation.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CEqualOperation.h"
#include "stitch_processor/USP/operands/CLinkingOperation.h"
#include "stitch_processor/USP/operands/CProductOperation.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include <cstddef>
#include <cstdint>

namespace USP::SegmentSupport {

constexpr std::int32_t kTemp = PARI::CParameter::eTemporaryLayer;
constexpr std::int32_t kUser = PARI::CParameter::eUserLayer;
constexpr std::int32_t kDefault = PARI::CParameter::eDefaultLayer;

// The operand's value; false without operand or value.
inline bool valueOf(const OperandPtr& operand, double& value)
{
    return !operand.isNull() && operand->getValue(&value);
}

inline PARI::ParameterPtr parameterOf(const OperandPtr& link)
{
    return link.isNull() ? PARI::ParameterPtr() : link->getParameter();
}

// Whether the parameter has a value (TEMP with fall-through).
inline bool hasValue(const PARI::ParameterPtr& parameter)
{
    return PARI::CParameter::hasValue(parameter, kTemp, true);
}

// The TEMP value with fall-through as double; false without one or for a value that is no
// number or bool.
inline bool readDouble(const PARI::ParameterPtr& parameter, double& value)
{
    if (!hasValue(parameter)) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(kTemp, true);
    if (!variant->isScalar()) {
        return false;
    }
    value = variant->getDouble();
    return true;
}

inline bool readLong(const PARI::ParameterPtr& parameter, std::int32_t& value)
{
    if (!hasValue(parameter)) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(kTemp, true);
    if (!variant->isScalar()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

// The value read as bool; false without one.
inline bool readsTrue(const PARI::ParameterPtr& parameter)
{
    std::int32_t value = 0;
    return readLong(parameter, value) && value != 0;
}

// The parameter's own value in the layer as double (no fall-through); false without one.
inline bool readLayer(const PARI::ParameterPtr& parameter, std::int32_t layer, double& value)
{
    if (parameter.isNull() || !parameter->hasLayerValue(layer)) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(layer, false);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getDouble();
    return true;
}

// The minimum or maximum as double, or the replacement when the parameter has none.
inline double minimumOf(const PARI::ParameterPtr& parameter, double otherwise)
{
    const PARI::VariantConstPtr limit = parameter.isNull() ? PARI::VariantConstPtr() : parameter->getMinValue();
    return limit.isNull() || !limit->isNumeric() ? otherwise : limit->getDouble();
}

inline double maximumOf(const PARI::ParameterPtr& parameter, double otherwise)
{
    const PARI::VariantConstPtr limit = parameter.isNull() ? PARI::VariantConstPtr() : parameter->getMaxValue();
    return limit.isNull() || !limit->isNumeric() ? otherwise : limit->getDouble();
}

// Writes the float into the layer of the parameter (converted to its dictionary type).
inline void writeLayer(const PARI::ParameterPtr& parameter, std::int32_t layer, float value)
{
    if (layer == kTemp) {
        parameter->setTempValue(value);
    } else if (layer == kUser) {
        parameter->setUserValue(value);
    } else {
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(value)));
    }
}

// Copies the source's own values in the layers, in their order and divided by the factor, into
// the same layers of the target; a layer without a value of its own is passed over.
template <std::size_t N>
inline void copyLayersDivided(const PARI::ParameterPtr& source, const PARI::ParameterPtr& target, double factor,
                              const std::int32_t (&layers)[N])
{
    for (std::int32_t layer : layers) {
        double value = 0.0;
        if (readLayer(source, layer, value)) {
            writeLayer(target, layer, static_cast<float>(value / factor));
        }
    }
}

// The value rounded to a multiple of 0.001.
inline double roundedToThousandth(double value)
{
    BTI::roundToStep(value, 0.001);
    return value;
}

inline PARI::VariantPtr floatValue(float value)
{
    return PARI::VariantPtr(new PARI::CVariant(value));
}

inline PARI::ParameterPtr newFloatParameter(std::uint16_t id, float value, float minimum, float maximum)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, floatValue(value), floatValue(minimum), floatValue(maximum)));
}

inline PARI::ParameterPtr newLongParameter(std::uint16_t id, std::int32_t value, std::int32_t minimum,
                                           std::int32_t maximum)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                   PARI::VariantPtr(new PARI::CVariant(maximum))));
}

inline PARI::ParameterPtr newBoolParameter(std::uint16_t id, bool value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(false)),
                                                   PARI::VariantPtr(new PARI::CVariant(true))));
}

inline OperandPtr newLink(const PARI::ParameterPtr& parameter)
{
    return OperandPtr(new CControlLink(parameter));
}

inline OperandPtr constant(double value)
{
    return OperandPtr(new CConstantOperation(value));
}

inline OperandPtr linking(const OperandPtr& operand)
{
    return OperandPtr(new CLinkingOperation(operand));
}

inline OperandPtr product(const OperandPtr& first, const OperandPtr& second)
{
    return OperandPtr(new CProductOperation(first, second));
}

inline OperandPtr equal(const OperandPtr& first, const OperandPtr& second)
{
    return OperandPtr(new CEqualOperation(first, second));
}

inline OperandPtr conditional(const OperandPtr& condition, const OperandPtr& whenTrue, const OperandPtr& otherwise)
{
    return OperandPtr(new CConditionalOperation(condition, whenTrue, otherwise));
}

// -1 while the linked input reads true, else 1.
inline OperandPtr mirrorFactor(const OperandPtr& link)
{
    return conditional(linking(link), constant(-1.0), constant(1.0));
}

} // namespace USP::SegmentSupport

namespace USP {
namespace Seg = SegmentSupport;
} // namespace USP
