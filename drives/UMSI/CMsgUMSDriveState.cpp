#include "drives/UMSI/CMsgUMSDriveState.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSDriveState, 32)

namespace {
// Guarded by the class's channel mutex.
std::int32_t g_lastState = 0;
} // namespace

void CMsgUMSDriveState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
}

bool CMsgUMSDriveState::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_lastState = m_state;
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgUMSDriveState::getLastState()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_lastState;
}

} // namespace UMSI
