#include "emulator/PFEI/CMsgPFEChangeItemValue.h"

#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFEI {

MSGI_DEFINE_MESSAGE(CMsgPFEChangeItemValue, 1000)

namespace {
// After the class's channel, which it refers to.
MSGI::CNamedReceiverLists g_changeItemReceivers(CMsgPFEChangeItemValue::getClassChannel());
} // namespace

void CMsgPFEChangeItemValue::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "itemId", m_itemId);
    SERI::addSimple(context, "value", m_value);
}

bool CMsgPFEChangeItemValue::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    return g_changeItemReceivers.deliver(this, m_itemId, key);
}

std::uint32_t CMsgPFEChangeItemValue::getReceiverCount(const std::string& itemId)
{
    return g_changeItemReceivers.getCount(itemId);
}

std::uint32_t CMsgPFEChangeItemValue::getRoutingEntryCount()
{
    return g_changeItemReceivers.getEntryCount();
}

CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender::CMsgPFEChangeItemValueSender()
    : MSGI::IMsgSender(&CMsgPFEChangeItemValue::getClassChannel())
{
}

std::uint32_t CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender::send(const std::string& itemId, double value)
{
    return MSGI::IMsgSender::send(new CMsgPFEChangeItemValue(itemId, value));
}

CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::CMsgPFEChangeItemValueReceiver()
    : MSGI::IMsgReceiver(&CMsgPFEChangeItemValue::getClassChannel())
{
}

CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::~CMsgPFEChangeItemValueReceiver()
{
    g_changeItemReceivers.unsubscribeEverywhere(this);
}

void CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::subscribe(const std::string& itemId, bool add)
{
    g_changeItemReceivers.subscribe(itemId, add, this);
}

void CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::onMsgPFEChangeItemValue(CMsgPFEChangeItemValue* message)
{
    onChangeItemValue(message->getItemId(), message->getValue());
}

} // namespace PFEI
