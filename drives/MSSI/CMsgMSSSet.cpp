#include "drives/MSSI/CMsgMSSSet.h"

#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSSI {

MSGI_DEFINE_MESSAGE(CMsgMSSSet, 24)

namespace {
MSGI::CLastValue<CMsgMSSSet, std::int32_t> g_mssLastState(0);
MSGI::CLastValue<CMsgMSSSet, std::uint32_t> g_mssLastValue(0);
} // namespace

void CMsgMSSSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Value", m_value);
}

bool CMsgMSSSet::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_mssLastState.store(m_state);
    g_mssLastValue.store(m_value);
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgMSSSet::getLastState()
{
    return g_mssLastState.get();
}

std::uint32_t CMsgMSSSet::getLastValue()
{
    return g_mssLastValue.get();
}

} // namespace MSSI
