/*
 * Defines the pedal-pressed message and passes its single attribute, ID, to the context by name.
 */
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace WFCI {

MSGI_DEFINE_MESSAGE(CMsgWFCNewFootControlPedalPressed, 8)

void CMsgWFCNewFootControlPedalPressed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ID", m_id);
}

} // namespace WFCI
