/*
 * Hands the number of the wanted position to a serialisation context as its one named value.
 */
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYMoveToDefinedPosition, 8)

void CMsgEBYMoveToDefinedPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionId", m_positionId);
}

} // namespace EBYI
