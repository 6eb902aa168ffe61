/*
 * Serializes the clutch flag under the attribute name NeedleBarClutchStateClutched and defines the
 * class together with its kept last message.
 */
#include "drives/NBCI/CMsgNBCStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NBCI {

MSGI_DEFINE_MESSAGE(CMsgNBCStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgNBCStateChanged)

void CMsgNBCStateChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "NeedleBarClutchStateClutched", m_clutched);
}

} // namespace NBCI
