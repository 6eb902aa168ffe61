#include "drives/USSI/CMsgUSSSet.h"

#include "drives/USSI/UssiTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/TCSI/CObservableBool.h"

#include <memory>

namespace USSI {

MSGI_DEFINE_MESSAGE(CMsgUSSSet, 32)

namespace {
// Both guarded by the class's channel mutex.
bool g_ussLastActivate = false;
std::unique_ptr<TCSI::CObservableBool> g_ussSetMonitor;
} // namespace

void CMsgUSSSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Activate", m_activate);
}

bool CMsgUSSSet::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ussLastActivate = m_activate;
    publishUssMonitorValue(g_ussSetMonitor, "USS Set", m_activate);
    return IMessage::deliver(receivers, key);
}

bool CMsgUSSSet::getLastActivate()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ussLastActivate;
}

std::uint32_t CMsgUSSSet::CMsgUSSSetSender::send(bool activate)
{
    if (activate == getLastActivate()) {
        return 0;
    }
    return IMsgSender::send(new CMsgUSSSet(activate));
}

} // namespace USSI
