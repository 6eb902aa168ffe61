/*
 * Serialises only the phase flag; the token is left out, so a deserialised message holds none.
 */
#include "machine/MACI/CMsgMACSystemDoCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACSystemDoCalibrate, 8)

void CMsgMACSystemDoCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PostCalibrate", m_postCalibrate);
}

} // namespace MACI
