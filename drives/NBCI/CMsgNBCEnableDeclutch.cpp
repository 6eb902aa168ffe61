/*
 * Serializes the message's single flag under the attribute name NBCDeclutchIsEnabled and defines
 * the class with the messaging macro.
 */
#include "drives/NBCI/CMsgNBCEnableDeclutch.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NBCI {

MSGI_DEFINE_MESSAGE(CMsgNBCEnableDeclutch, 8)

void CMsgNBCEnableDeclutch::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "NBCDeclutchIsEnabled", m_declutchIsEnabled);
}

} // namespace NBCI
