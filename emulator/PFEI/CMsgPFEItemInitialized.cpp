#include "emulator/PFEI/CMsgPFEItemInitialized.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFEI {

MSGI_DEFINE_MESSAGE(CMsgPFEItemInitialized, 1000)

namespace {
// After the class's channel, which it refers to. Keyed by filter: "" holds the receivers that
// take every announcement.
MSGI::CNamedReceiverLists g_initializedReceivers(CMsgPFEItemInitialized::getClassChannel());
} // namespace

CMsgPFEItemInitialized::CMsgPFEItemInitialized(std::string itemId, std::uint32_t itemType, bool output,
                                               std::string description, double value, double factor,
                                               double rangeMin, double rangeMax, std::string unit)
    : m_itemId(std::move(itemId)), m_itemType(itemType), m_output(output), m_description(std::move(description)),
      m_value(value), m_factor(factor), m_rangeMin(rangeMin), m_rangeMax(rangeMax), m_unit(std::move(unit))
{
}

void CMsgPFEItemInitialized::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "itemId", m_itemId);
    SERI::addSimple(context, "itemType", m_itemType);
    SERI::addSimple(context, "output", m_output);
    SERI::addSimple(context, "description", m_description);
    SERI::addSimple(context, "value", m_value);
    SERI::addSimple(context, "factor", m_factor);
    SERI::addSimple(context, "rangeMin", m_rangeMin);
    SERI::addSimple(context, "rangeMax", m_rangeMax);
    SERI::addSimple(context, "unit", m_unit);
}

bool CMsgPFEItemInitialized::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    bool taken = g_initializedReceivers.deliver(this, std::string(), key);
    if (!m_itemId.empty() && !(taken && key != 0)) {
        taken = g_initializedReceivers.deliver(this, m_itemId, key) || taken;
    }
    return taken;
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::CMsgPFEItemInitializedSender()
    : MSGI::IMsgSender(&CMsgPFEItemInitialized::getClassChannel())
{
}

std::uint32_t CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(const std::string& itemId,
                                                                         std::uint32_t itemType, bool output,
                                                                         const std::string& description, double value,
                                                                         double factor, double rangeMin,
                                                                         double rangeMax, const std::string& unit)
{
    return MSGI::IMsgSender::send(new CMsgPFEItemInitialized(itemId, itemType, output, description, value, factor,
                                                             rangeMin, rangeMax, unit));
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::CMsgPFEItemInitializedReceiver()
    : MSGI::IMsgReceiver(&CMsgPFEItemInitialized::getClassChannel())
{
    g_initializedReceivers.subscribe(std::string(), true, this);
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::~CMsgPFEItemInitializedReceiver()
{
    g_initializedReceivers.unsubscribeEverywhere(this);
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::setItemFilter(const std::string& itemId)
{
    BTI::CMutexGuard guard(CMsgPFEItemInitialized::getClassChannel().getMutex());
    g_initializedReceivers.subscribe(m_filter, false, this);
    m_filter = itemId;
    g_initializedReceivers.subscribe(m_filter, true, this);
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::onMsgPFEItemInitialized(CMsgPFEItemInitialized* message)
{
    onItemInitialized(message->getItemId(), message->getItemType(), message->isOutput(), message->getDescription(),
                      message->getValue(), message->getFactor());
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::onItemInitialized(const std::string&, std::uint32_t, bool,
                                                                                const std::string&, double, double)
{
}

} // namespace PFEI
