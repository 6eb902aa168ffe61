/*
 * Serialises the single flag; a message built by default has it false and so removes a lock.
 */
#include "machine/MACI/CMsgMACLockSystemMode.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACLockSystemMode, 64)

void CMsgMACLockSystemMode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Lock", m_lock);
}

} // namespace MACI
