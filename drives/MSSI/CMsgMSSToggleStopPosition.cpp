#include "drives/MSSI/CMsgMSSToggleStopPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSSI {

MSGI_DEFINE_MESSAGE(CMsgMSSToggleStopPosition, 8)

void CMsgMSSToggleStopPosition::serialize(SERI::ISerContext&)
{
    // The key press itself is the whole message: no attributes.
}

} // namespace MSSI
