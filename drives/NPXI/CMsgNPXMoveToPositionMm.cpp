/*
 * Serializes the target and its Behavior; the value stays in millimetres, with no conversion to
 * steps here.
 */
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXMoveToPositionMm, 32)

void CMsgNPXMoveToPositionMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Mm", m_mm);
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace NPXI
