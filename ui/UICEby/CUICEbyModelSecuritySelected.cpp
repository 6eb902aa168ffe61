/*
 * Answers whether the security hint applies by reading the plate, needle and cutting tool
 * parameters afresh at each question. The plate is judged first, and the needle counts only when
 * the plate raises no objection. Nothing is cached, so a parameter message needs no more than a
 * notification to make observers ask again.
 */
#include "ui/UICEby/CUICEbyModelSecuritySelected.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <string>

namespace UICEby {

namespace {

// The parameter's TEMP value with fall-through; null while it has none.
PARI::VariantConstPtr securityHintValue(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // Both the handle and the variant inside it can be null; callers get one null for either.
    if (value.isNull() || value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

bool securityHintPlateRefused(const std::string& plate)
{
    const PARI::VariantConstPtr cutting = securityHintValue(CUICEbyModelSecuritySelected::kUseCuttingTool);
    // A missing or non-scalar cutting value counts as no cutting step, which leaves "ZZ0" allowed.
    const bool cuttingStep = !cutting.isNull() && cutting->isScalar() && cutting->getLong() != 0;
    if (cuttingStep) {
        return plate != "CUT" && plate != "STEP_CUT";
    }
    return plate != "CUT" && plate != "ZZ0" && plate != "STEP_CUT";
}

bool securityHintNeedleChanged()
{
    const PARI::ParameterConstPtr needle =
        PARI::CMsgPARParameterChanged::getParameter(CUICEbyModelSecuritySelected::kNeedleName);
    if (needle.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr value = needle->getValue(PARI::CParameter::eTemporaryLayer, true);
    const PARI::VariantConstPtr byDefault = needle->getValue(PARI::CParameter::eDefaultLayer, true);
    // Without both values there is nothing to compare, so the needle raises no hint.
    if (value.isNull() || value->isNull() || byDefault.isNull() || byDefault->isNull() || !value->isString()) {
        return false;
    }
    // A default that is no string cannot equal the name.
    return !byDefault->isString() || value->getString() != byDefault->getString();
}

} // namespace

CUICEbyModelSecuritySelected::CUICEbyModelSecuritySelected()
{
    for (std::uint16_t id : {kStitchPlateName, kNeedleName, kUseCuttingTool}) {
        registerParameter(id, true);
    }
}

bool CUICEbyModelSecuritySelected::isSelected()
{
    const PARI::VariantConstPtr plate = securityHintValue(kStitchPlateName);
    // A missing plate name, or one that is no string, is not refused; the needle then decides.
    if (!plate.isNull() && plate->isString() && securityHintPlateRefused(plate->getString())) {
        return true;
    }
    return securityHintNeedleChanged();
}

void CUICEbyModelSecuritySelected::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
}

} // namespace UICEby
