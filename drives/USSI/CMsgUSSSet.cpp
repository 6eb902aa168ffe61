/*
 * Carries the hold request and remembers the last one delivered: send compares with that value and
 * deliver renews it, so a repeat is dropped before a message is built.
 */
#include "drives/USSI/CMsgUSSSet.h"

#include "drives/USSI/UssiTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace USSI {

MSGI_DEFINE_MESSAGE(CMsgUSSSet, 32)

namespace {
// Guarded by the class's channel mutex.
CUssLastValue g_ussLastActivate("USS Set");
} // namespace

void CMsgUSSSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Activate", m_activate);
}

bool CMsgUSSSet::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Recorded before the receivers are served, so the value is current even when nobody listens.
    g_ussLastActivate.record(m_activate);
    return IMessage::deliver(receivers, key);
}

bool CMsgUSSSet::getLastActivate()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ussLastActivate.get();
}

std::uint32_t CMsgUSSSet::CMsgUSSSetSender::send(bool activate)
{
    // The value starts false, so a first send(false) returns 0 and a first send(true) goes out.
    if (activate == getLastActivate()) {
        return 0;
    }
    return IMsgSender::send(new CMsgUSSSet(activate));
}

} // namespace USSI
