/*
 * Turns the last delivered value of a parameter into a plain C++ type. Each reader goes through
 * sewLastValue, which folds the ways a value can be absent into one null pointer, and then checks
 * the kind of the value before converting it. The out value is written just on the path that
 * returns true, so a caller can preset a default.
 */
#include "ui/UICSew/UICSewParameterValue.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UICSew {

namespace {

PARI::VariantConstPtr sewLastValue(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // Two different cases: no variant at all, and a variant that exists but holds no value.
    if (value.isNull() || value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

} // namespace

bool readLastBool(std::uint16_t id, bool& value)
{
    const PARI::VariantConstPtr variant = sewLastValue(id);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getBool();
    return true;
}

bool readLastLong(std::uint16_t id, std::int32_t& value)
{
    const PARI::VariantConstPtr variant = sewLastValue(id);
    // A vector is refused here, so getLong is asked of scalars alone; a float of 2.7 gives 2.
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

bool readLastFloat(std::uint16_t id, float& value)
{
    const PARI::VariantConstPtr variant = sewLastValue(id);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getFloat();
    return true;
}

bool readLastLongVector(std::uint16_t id, std::vector<std::int32_t>& value)
{
    const PARI::VariantConstPtr variant = sewLastValue(id);
    if (variant.isNull() || !variant->isLongVector()) {
        return false;
    }
    value = variant->getLongVector();
    return true;
}

bool readLastDoubleVector(std::uint16_t id, std::vector<double>& value)
{
    const PARI::VariantConstPtr variant = sewLastValue(id);
    if (variant.isNull() || !variant->isDoubleVector()) {
        return false;
    }
    value = variant->getDoubleVector();
    return true;
}

} // namespace UICSew
