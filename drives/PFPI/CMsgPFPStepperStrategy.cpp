/*
 * Carries just a name; one the stepper handler does not know selects its Default strategy.
 */
#include "drives/PFPI/CMsgPFPStepperStrategy.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPStepperStrategy, 8)

void CMsgPFPStepperStrategy::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Strategy", m_strategy);
}

} // namespace PFPI
