#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACUnlockAndChangeToPreviousSystemMode, 32)

void CMsgMACUnlockAndChangeToPreviousSystemMode::serialize(SERI::ISerContext&)
{
    // The request itself is the whole message: no attributes.
}

} // namespace MACI
