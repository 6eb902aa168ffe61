/*
 * Carries the step target without a range check; the stepper handler clamps it before moving.
 */
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPStepperMoveToPosition, 8)

void CMsgPFPStepperMoveToPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
}

} // namespace PFPI
