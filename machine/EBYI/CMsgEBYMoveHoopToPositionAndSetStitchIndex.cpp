/*
 * Hands the hoop target and the stitch index to a serialisation context as three named values, the
 * coordinates before the index.
 */
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYMoveHoopToPositionAndSetStitchIndex, 8)

void CMsgEBYMoveHoopToPositionAndSetStitchIndex::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_positionX);
    SERI::addSimple(context, "PositionY", m_positionY);
    SERI::addSimple(context, "StitchIndex", m_stitchIndex);
}

} // namespace EBYI
