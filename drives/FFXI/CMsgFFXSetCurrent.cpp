/*
 * Serialises the current setting as one integer; a default-built message carries 0, which means
 * switched on.
 */
#include "drives/FFXI/CMsgFFXSetCurrent.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXSetCurrent, 8)

void CMsgFFXSetCurrent::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CurrentSetting", m_currentSetting);
}

} // namespace FFXI
