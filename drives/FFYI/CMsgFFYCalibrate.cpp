/*
 * Defines the calibrate message and serialises its one value, which CFFYHandler passes to
 * calibrate.
 */
#include "drives/FFYI/CMsgFFYCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYCalibrate, 8)

void CMsgFFYCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace FFYI
