/*
 * Reads a parameter's effective value and writes the output only when its kind fits, so a caller's
 * preset default survives a false result.
 */
#include "ui/UICUtil/UICUtilParameterValue.h"

#include "parameters/PARI/CVariant.h"

namespace UICUtil {

namespace {
PARI::VariantConstPtr effectiveValue(const PARI::ParameterConstPtr& parameter)
{
    // A missing parameter becomes a null variant, so the readers need only one null test, made
    // before the variant is used.
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}
} // namespace

bool readParameterBool(const PARI::ParameterConstPtr& parameter, bool& value)
{
    const PARI::VariantConstPtr variant = effectiveValue(parameter);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getBool();
    return true;
}

bool readParameterLong(const PARI::ParameterConstPtr& parameter, std::int32_t& value)
{
    const PARI::VariantConstPtr variant = effectiveValue(parameter);
    if (variant.isNull() || !variant->isNumeric()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

} // namespace UICUtil
