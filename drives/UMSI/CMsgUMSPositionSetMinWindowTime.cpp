/*
 * Serializes a window's minimum time; a value above kMaxMinTimeUs passes through here unchanged.
 */
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionSetMinWindowTime, 64)

void CMsgUMSPositionSetMinWindowTime::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "MinTimeUs", m_minTimeUs);
    // Keep this true equal to the default in the member and constructor.
    SERI::addOptional(context, "UseBrake", m_useBrake, true);
}

} // namespace UMSI
