/*
 * Serialises the refused run mode and sub-mode as two attributes, and has them traced as mode text
 * by the helper that the other mode messages use.
 */
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"

#include "machine/MACI/MaciTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACRequestedSystemModeNotSet, 8)

void CMsgMACRequestedSystemModeNotSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

void CMsgMACRequestedSystemModeNotSet::traceSent(TCSI::CTraceObservable& observable)
{
    traceModeSent(observable, *this, m_runMode, m_subMode);
}

} // namespace MACI
