/*
 * Serializes the target in device steps and its Behavior, both passed on as plain whole numbers.
 */
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXMoveToPositionSteps, 8)

void CMsgNPXMoveToPositionSteps::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace NPXI
