/*
 * Serialises only the two mode codes; the confirmation token is left out, so a message rebuilt
 * from its attributes holds none and keeps no phase open.
 */
#include "machine/MACI/CMsgMACPrepareModeChange.h"

#include "machine/MACI/MaciTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACPrepareModeChange, 8)

void CMsgMACPrepareModeChange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

void CMsgMACPrepareModeChange::traceSent(TCSI::CTraceObservable& observable)
{
    traceModeSent(observable, *this, m_runMode, m_subMode);
}

} // namespace MACI
