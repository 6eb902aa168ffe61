/*
 * Registers the message class and streams its current setting as the single attribute
 * CurrentSetting.
 */
#include "drives/UFYI/CMsgUFYSetCurrent.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYSetCurrent, 8)

void CMsgUFYSetCurrent::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CurrentSetting", m_currentSetting);
}

} // namespace UFYI
