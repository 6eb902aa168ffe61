#include "drives/USSI/CMsgUSSState.h"

#include "drives/USSI/UssiTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/TCSI/CObservableBool.h"

#include <memory>

namespace USSI {

MSGI_DEFINE_MESSAGE(CMsgUSSState, 32)

namespace {
// Both guarded by the class's channel mutex.
bool g_ussLastActive = false;
std::unique_ptr<TCSI::CObservableBool> g_ussStateMonitor;
} // namespace

void CMsgUSSState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Active", m_active);
}

bool CMsgUSSState::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ussLastActive = m_active;
    publishUssMonitorValue(g_ussStateMonitor, "USS State", m_active);
    return IMessage::deliver(receivers, key);
}

bool CMsgUSSState::getLastActive()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ussLastActive;
}

} // namespace USSI
