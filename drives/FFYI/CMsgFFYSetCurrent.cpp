/*
 * Defines and serialises the message whose setting CFFYHandler takes as current off when non-zero.
 */
#include "drives/FFYI/CMsgFFYSetCurrent.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYSetCurrent, 8)

void CMsgFFYSetCurrent::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CurrentSetting", m_currentSetting);
}

} // namespace FFYI
