/*
 * Defines the message class and serialises its single flag, which default construction leaves
 * false.
 */
#include "drives/LMSI/CMsgLMSActivate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace LMSI {

MSGI_DEFINE_MESSAGE(CMsgLMSActivate, 8)

void CMsgLMSActivate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "LenghtMeasurementSystemIsActive", m_active);
}

} // namespace LMSI
