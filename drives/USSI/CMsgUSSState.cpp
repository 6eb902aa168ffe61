/*
 * Carries the circuit's state and remembers the last one delivered, for readers that were not
 * listening when the message came.
 */
#include "drives/USSI/CMsgUSSState.h"

#include "drives/USSI/UssiTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace USSI {

MSGI_DEFINE_MESSAGE(CMsgUSSState, 32)

namespace {
// Guarded by the class's channel mutex.
CUssLastValue g_ussLastActive("USS State");
} // namespace

void CMsgUSSState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Active", m_active);
}

bool CMsgUSSState::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Recorded first: a check command's second look, after it began to listen, finds a message it
    // missed through this value.
    g_ussLastActive.record(m_active);
    return IMessage::deliver(receivers, key);
}

bool CMsgUSSState::getLastActive()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ussLastActive.get();
}

} // namespace USSI
