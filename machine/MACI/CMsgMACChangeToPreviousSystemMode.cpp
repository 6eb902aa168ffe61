#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACChangeToPreviousSystemMode, 32)

void CMsgMACChangeToPreviousSystemMode::serialize(SERI::ISerContext&)
{
    // The request itself is the whole message: no attributes.
}

} // namespace MACI
