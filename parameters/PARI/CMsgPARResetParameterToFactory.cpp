/*
 * Streams the reset request as one attribute, the scope mask, which is 0 in a default-built
 * message.
 */
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARResetParameterToFactory, 8)

void CMsgPARResetParameterToFactory::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "AppScope", m_appScope);
}

} // namespace PARI
