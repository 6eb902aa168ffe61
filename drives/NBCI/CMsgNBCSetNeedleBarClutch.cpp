/*
 * Serializes the commanded state as the single attribute Command and defines the class together
 * with its kept last message.
 */
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NBCI {

MSGI_DEFINE_MESSAGE(CMsgNBCSetNeedleBarClutch, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgNBCSetNeedleBarClutch)

void CMsgNBCSetNeedleBarClutch::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Command", m_command);
}

} // namespace NBCI
