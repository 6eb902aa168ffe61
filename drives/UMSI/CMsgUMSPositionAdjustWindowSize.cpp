/*
 * Serializes a window's name with its Start and Stop, both signed and passed on unchecked, even
 * when Start exceeds Stop.
 */
#include "drives/UMSI/CMsgUMSPositionAdjustWindowSize.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionAdjustWindowSize, 8)

void CMsgUMSPositionAdjustWindowSize::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "Start", m_start);
    SERI::addSimple(context, "Stop", m_stop);
}

} // namespace UMSI
