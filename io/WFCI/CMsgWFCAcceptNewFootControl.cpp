/*
 * Defines the accept message and passes its two attributes to the context by name, ID before
 * Accept.
 */
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace WFCI {

MSGI_DEFINE_MESSAGE(CMsgWFCAcceptNewFootControl, 8)

void CMsgWFCAcceptNewFootControl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ID", m_id);
    SERI::addSimple(context, "Accept", m_accept);
}

} // namespace WFCI
