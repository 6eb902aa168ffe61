/*
 * One serialize names both flags for the script form, Started first and then SoftStop.
 */
#include "drives/USCI/CMsgUSCState.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace USCI {

MSGI_DEFINE_MESSAGE(CMsgUSCState, 8)

void CMsgUSCState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Started", m_started);
    SERI::addSimple(context, "SoftStop", m_softStop);
}

} // namespace USCI
