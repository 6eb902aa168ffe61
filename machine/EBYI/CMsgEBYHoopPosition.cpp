/*
 * Defines the message that carries the answer of CCmdEBYGetHoopPosition, serialised as two named
 * coordinates.
 */
#include "machine/EBYI/CMsgEBYHoopPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYHoopPosition, 8)

void CMsgEBYHoopPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_positionX);
    SERI::addSimple(context, "PositionY", m_positionY);
}

} // namespace EBYI
