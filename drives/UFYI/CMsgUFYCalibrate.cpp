/*
 * Registers the calibrate message class and streams its one field, Behavior, by name.
 */
#include "drives/UFYI/CMsgUFYCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYCalibrate, 8)

void CMsgUFYCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Behavior", m_behavior);
}

} // namespace UFYI
