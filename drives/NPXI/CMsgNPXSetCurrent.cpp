/*
 * Serializes the message's single attribute, CurrentSetting, and defines the class with the
 * messaging macro.
 */
#include "drives/NPXI/CMsgNPXSetCurrent.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXSetCurrent, 8)

void CMsgNPXSetCurrent::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CurrentSetting", m_currentSetting);
}

} // namespace NPXI
