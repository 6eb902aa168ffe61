/*
 * Defines the message class and serialises its one value, the signed counter change.
 */
#include "drives/LMSI/CMsgLMSValueChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace LMSI {

MSGI_DEFINE_MESSAGE(CMsgLMSValueChanged, 8)

void CMsgLMSValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Delta", m_delta);
}

} // namespace LMSI
