/*
 * Compares four parameters with their defaults each time isSelected is asked and keeps no result.
 * The constructor only subscribes; a parameter message merely tells the observers to ask again.
 * Widths are compared as numbers and names as strings, and a value that is absent or of the other
 * kind counts as not differing.
 */
#include "ui/UICSew/CUICSewModelSecuritySelected.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UICSew {

namespace {

// The current (TEMP) and default (DEFAULT) values of the parameter, each with fall-through;
// false unless the parameter was delivered, its DEFAULT layer holds a variant and both values
// exist.
bool securityValues(std::uint16_t id, PARI::VariantConstPtr& current, PARI::VariantConstPtr& byDefault)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    // Without a value in the DEFAULT layer there is nothing to compare with, so both callers
    // report no difference.
    if (parameter.isNull() || !parameter->hasLayerValue(PARI::CParameter::eDefaultLayer)) {
        return false;
    }
    current = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    byDefault = parameter->getValue(PARI::CParameter::eDefaultLayer, true);
    return !current.isNull() && !current->isNull() && !byDefault.isNull() && !byDefault->isNull();
}

bool securityNumberDiffers(std::uint16_t id)
{
    PARI::VariantConstPtr current;
    PARI::VariantConstPtr byDefault;
    if (!securityValues(id, current, byDefault) || !current->isScalar() || !byDefault->isScalar()) {
        return false;
    }
    // Compared without tolerance: 9.0 against a default of 5.5 differs, and so does the smallest
    // deviation.
    return current->getFloat() != byDefault->getFloat();
}

bool securityNameDiffers(std::uint16_t id)
{
    PARI::VariantConstPtr current;
    PARI::VariantConstPtr byDefault;
    if (!securityValues(id, current, byDefault) || !current->isString() || !byDefault->isString()) {
        return false;
    }
    return current->getString() != byDefault->getString();
}

} // namespace

CUICSewModelSecuritySelected::CUICSewModelSecuritySelected()
{
    for (std::uint16_t id : {kStitchPlateWidth, kStitchPlateName, kNeedleWidth, kNeedleName}) {
        registerParameter(id, true);
    }
}

bool CUICSewModelSecuritySelected::isSelected()
{
    return securityNumberDiffers(kStitchPlateWidth) || securityNumberDiffers(kNeedleWidth) ||
           securityNameDiffers(kStitchPlateName) || securityNameDiffers(kNeedleName);
}

void CUICSewModelSecuritySelected::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    // Passed on for every message, even when the answer stays the same.
    notifyObservers();
}

} // namespace UICSew
