#include "drives/MSSI/CMsgMSSSet.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSSI {

MSGI_DEFINE_MESSAGE(CMsgMSSSet, 24)

namespace {
// Both guarded by the class's channel mutex.
std::int32_t g_mssLastState = 0;
std::uint32_t g_mssLastValue = 0;
} // namespace

void CMsgMSSSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Value", m_value);
}

bool CMsgMSSSet::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_mssLastState = m_state;
    g_mssLastValue = m_value;
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgMSSSet::getLastState()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_mssLastState;
}

std::uint32_t CMsgMSSSet::getLastValue()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_mssLastValue;
}

} // namespace MSSI
