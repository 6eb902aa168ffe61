#include "drives/UMSI/CMsgUMSDriveState.h"

#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSDriveState, 32)

namespace {
MSGI::CLastValue<CMsgUMSDriveState, std::int32_t> g_lastState(0);
} // namespace

void CMsgUMSDriveState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
}

bool CMsgUMSDriveState::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_lastState.store(m_state);
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgUMSDriveState::getLastState()
{
    return g_lastState.get();
}

} // namespace UMSI
