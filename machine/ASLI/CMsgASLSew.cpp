/*
 * Gives the sewing order its script form; the Command number passes through unchecked.
 */
#include "machine/ASLI/CMsgASLSew.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLSew, 8)

void CMsgASLSew::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Command", m_command);
}

} // namespace ASLI
