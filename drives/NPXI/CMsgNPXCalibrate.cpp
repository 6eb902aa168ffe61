/*
 * Serializes the message's single attribute, Behavior, and defines the class with the messaging
 * macro.
 */
#include "drives/NPXI/CMsgNPXCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXCalibrate, 8)

void CMsgNPXCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace NPXI
