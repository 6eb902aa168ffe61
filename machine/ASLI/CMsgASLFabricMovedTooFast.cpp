#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLFabricMovedTooFast, 8)

void CMsgASLFabricMovedTooFast::serialize(SERI::ISerContext&)
{
    // The warning itself is the whole message: no attributes.
}

} // namespace ASLI
