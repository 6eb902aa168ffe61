/*
 * Carries the requested run mode and sub-mode as two named attributes, and traces a sent request
 * as mode text through the shared helper traceModeSent.
 */
#include "machine/MACI/CMsgMACChangeSystemMode.h"

#include "machine/MACI/MaciTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACChangeSystemMode, 32)

void CMsgMACChangeSystemMode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

void CMsgMACChangeSystemMode::traceSent(TCSI::CTraceObservable& observable)
{
    traceModeSent(observable, *this, m_runMode, m_subMode);
}

} // namespace MACI
