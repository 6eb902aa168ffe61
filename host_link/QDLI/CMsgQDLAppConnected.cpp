/*
 * Defines the application message and serialises its name first, then its connection state, each
 * under its attribute name.
 */
#include "host_link/QDLI/CMsgQDLAppConnected.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace QDLI {

MSGI_DEFINE_MESSAGE(CMsgQDLAppConnected, 16)

void CMsgQDLAppConnected::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "App", m_app);
    SERI::addSimple(context, "Connected", m_connected);
}

} // namespace QDLI
