/*
 * Serializes a window's speed limit without checking it against kMaxSpeedRpm.
 */
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionSetMaxSpeed, 32)

void CMsgUMSPositionSetMaxSpeed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "SpeedRpm", m_speedRpm);
    // The true repeats the default in the member and the constructor; change all three together.
    SERI::addOptional(context, "UseBrake", m_useBrake, true);
}

} // namespace UMSI
