#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace WFCI {

MSGI_DEFINE_MESSAGE(CMsgWFCRejectAllFeetControls, 8)

void CMsgWFCRejectAllFeetControls::serialize(SERI::ISerContext&)
{
    // The request itself is the whole message: no attributes.
}

} // namespace WFCI
