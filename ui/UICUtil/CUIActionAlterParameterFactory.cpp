#include "ui/UICUtil/CUIActionAlterParameterFactory.h"

#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"

#include <cmath>

namespace UICUtil {

namespace {

constexpr std::int32_t kAlterFactoryNoId = -1;

std::int32_t alterFactoryTypeOf(std::int32_t id)
{
    return PARI::CParamInfo::getType(static_cast<std::int16_t>(id));
}

} // namespace

void CUIActionAlterParameterFactory::terminate()
{
    UICI::IUIThing::terminate();
    delete this;
}

UICI::IUIAction* CUIActionAlterParameterFactory::createChangeParameterAction(std::int32_t parameterId, float value)
{
    return new CActionChangeParameter(parameterId, value);
}

UICI::IUIAction* CUIActionAlterParameterFactory::createIncrementParameterAction(std::int32_t firstId, float firstStep,
                                                                                std::int32_t secondId, float secondStep)
{
    return new CActionIncrementParameter(firstId, secondId, firstStep, secondStep);
}

void CUIActionAlterParameterFactory::CActionChangeParameter::execute(float)
{
    const auto id = static_cast<std::uint16_t>(m_parameterId);
    switch (alterFactoryTypeOf(m_parameterId)) {
    case PARI::CVariant::eBool:
        send(id, m_value > 0.0F);
        break;
    case PARI::CVariant::eLong:
        send(id, static_cast<std::int32_t>(std::trunc(m_value)));
        break;
    default:
        send(id, m_value);
        break;
    }
}

void CUIActionAlterParameterFactory::CActionIncrementParameter::execute(float)
{
    step(m_firstId, m_firstStep);
    step(m_secondId, m_secondStep);
}

void CUIActionAlterParameterFactory::CActionIncrementParameter::step(std::int32_t id, float step)
{
    if (id == kAlterFactoryNoId) {
        return;
    }
    const auto parameterId = static_cast<std::uint16_t>(id);
    if (alterFactoryTypeOf(id) == PARI::CVariant::eLong) {
        sendIncrement(parameterId, static_cast<std::int32_t>(std::trunc(step)));
    } else {
        sendIncrement(parameterId, step);
    }
}

} // namespace UICUtil
