/*
 * Serializes the one flag of the sampling switch; a default-built message carries false, the
 * slower sampling.
 */
#include "drives/UMSI/CMsgUMSOverCurrentControl.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSOverCurrentControl, 8)

void CMsgUMSOverCurrentControl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Start", m_start);
}

} // namespace UMSI
