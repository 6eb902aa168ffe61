/*
 * Defines the calibration message's class and its single serialised attribute, the integer-like
 * setting Behavior.
 */
#include "drives/FFXI/CMsgFFXCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXCalibrate, 8)

void CMsgFFXCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace FFXI
