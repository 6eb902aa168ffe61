/*
 * Defines the move message, whose one attribute is the target position in whole steps.
 */
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAStepperMoveToPosition, 8)

void CMsgTTAStepperMoveToPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
}

} // namespace TTAI
