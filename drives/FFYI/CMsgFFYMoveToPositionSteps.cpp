/*
 * Defines the step move message and serialises the target steps and the behavior number, both read
 * by CFFYHandler.
 */
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYMoveToPositionSteps, 8)

void CMsgFFYMoveToPositionSteps::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace FFYI
