/*
 * Defines the detected message and passes its single attribute, ID, to the context by name.
 */
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace WFCI {

MSGI_DEFINE_MESSAGE(CMsgWFCNewFootControlDetected, 8)

void CMsgWFCNewFootControlDetected::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ID", m_id);
}

} // namespace WFCI
