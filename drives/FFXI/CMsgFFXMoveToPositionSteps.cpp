/*
 * Serialises a move request as its target in steps and its Behavior; CCmdFFXSetWorkFeedMm sends it
 * with Behavior 0.
 */
#include "drives/FFXI/CMsgFFXMoveToPositionSteps.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXMoveToPositionSteps, 8)

void CMsgFFXMoveToPositionSteps::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace FFXI
