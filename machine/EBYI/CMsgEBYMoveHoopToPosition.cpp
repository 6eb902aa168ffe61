/*
 * Hands the hoop target to a serialisation context as two named values, X first and then Y.
 */
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYMoveHoopToPosition, 8)

void CMsgEBYMoveHoopToPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_positionX);
    SERI::addSimple(context, "PositionY", m_positionY);
}

} // namespace EBYI
