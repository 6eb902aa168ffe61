/*
 * Defines the message that carries a tension state code as its one attribute.
 */
#include "drives/TTAI/CMsgTTASetTension.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTASetTension, 8)

void CMsgTTASetTension::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ThreadTension", m_threadTension);
}

} // namespace TTAI
