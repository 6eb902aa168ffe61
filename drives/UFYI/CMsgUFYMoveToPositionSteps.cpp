/*
 * Registers the message class and streams the target position and the behavior, each under its own
 * attribute name.
 */
#include "drives/UFYI/CMsgUFYMoveToPositionSteps.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYMoveToPositionSteps, 8)

void CMsgUFYMoveToPositionSteps::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace UFYI
