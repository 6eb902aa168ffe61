#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FWK.h"
#include "machine/MACI/MaciTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MACI {

MSGI_DEFINE_MESSAGE(CMsgMACSystemModeChanged, 8)

namespace {
// Guarded by the class's channel mutex.
std::int32_t g_macCurrentRunMode = SYMI::eLAST_RUNMODE;
std::int32_t g_macCurrentSubMode = SYMI::eLAST_SUBMODE;

// The current mode belongs to one run of the framework: its end puts back "no mode yet", so that a
// framework started again in the same process starts before the first announcement.
void forgetCurrentMode()
{
    BTI::CMutexGuard guard(CMsgMACSystemModeChanged::getClassChannel().getMutex());
    g_macCurrentRunMode = SYMI::eLAST_RUNMODE;
    g_macCurrentSubMode = SYMI::eLAST_SUBMODE;
}
[[maybe_unused]] const bool g_currentModeForgottenAtEnd = (FWK::addEndAction(&forgetCurrentMode), true);
} // namespace

void CMsgMACSystemModeChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

void CMsgMACSystemModeChanged::traceSent(TCSI::CTraceObservable& observable)
{
    traceModeSent(observable, *this, m_runMode, m_subMode);
}

bool CMsgMACSystemModeChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_macCurrentRunMode = m_runMode;
    g_macCurrentSubMode = m_subMode;
    return IMessage::deliver(receivers, key);
}

void CMsgMACSystemModeChanged::getCurrentSystemMode(std::int32_t& runMode, std::int32_t& subMode)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    runMode = g_macCurrentRunMode;
    subMode = g_macCurrentSubMode;
}

} // namespace MACI
