#include "ui/UICUtil/CUIActionAlterParameter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"

#include <cmath>

namespace UICUtil {

CUIActionAlterParameter::CUIActionAlterParameter(std::int32_t parameterId) : m_parameterId(parameterId) {}

CUIActionAlterParameter::CUIActionAlterParameter(std::int32_t parameterId, float fixedValue)
    : m_parameterId(parameterId), m_fixedValue(fixedValue), m_takesArgument(false)
{
}

bool CUIActionAlterParameter::create()
{
    m_enabled = false;
    UICI::IUIAction::addRef();
    return true;
}

void CUIActionAlterParameter::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    m_enabled = false;
    handle.reset();
}

void CUIActionAlterParameter::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    m_enabled = true;
    handle.reset();
}

void CUIActionAlterParameter::terminate()
{
    UICI::IUIAction::release();
}

PARI::ParameterConstPtr CUIActionAlterParameter::makeParameter(float value) const
{
    const auto id = static_cast<std::uint16_t>(m_parameterId);
    PARI::VariantPtr variant;
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(id))) {
    case PARI::CVariant::eBool:
        variant = PARI::VariantPtr(new PARI::CVariant(value > 0.0F));
        break;
    case PARI::CVariant::eLong:
        variant = PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(std::trunc(value))));
        break;
    case PARI::CVariant::eFloat:
        variant = PARI::VariantPtr(new PARI::CVariant(value));
        break;
    default:
        TCSI_ASSERT_AT(false, 121);
        return PARI::ParameterConstPtr();
    }
    return PARI::ParameterConstPtr(PARI::ParameterPtr(new PARI::CParameter(id, variant)));
}

} // namespace UICUtil
