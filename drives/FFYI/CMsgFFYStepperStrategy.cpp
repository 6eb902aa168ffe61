/*
 * Defines and serialises the strategy message; CFFYHandler answers an unknown name with its
 * Default strategy.
 */
#include "drives/FFYI/CMsgFFYStepperStrategy.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYStepperStrategy, 8)

void CMsgFFYStepperStrategy::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Strategy", m_strategy);
}

} // namespace FFYI
