/*
 * Routes the reports of item values to their receivers by item id. A sender builds a message,
 * which takes its time stamp at once, and sends it over the class's channel; deliver then looks up
 * the id's receivers in one static set of lists and, where needed, asks the channel's own list
 * too. Receivers enter the static lists through subscribe and leave them all when destroyed.
 */
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"

#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

namespace PFEI {

MSGI_DEFINE_MESSAGE(CMsgPFEItemValueChanged, 50000)

namespace {

// After the class's channel, which it refers to.
MSGI::CNamedReceiverLists g_valueChangedReceivers(CMsgPFEItemValueChanged::getClassChannel());

} // namespace

std::uint32_t CMsgPFEItemValueChanged::currentTime()
{
    const FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance();
    return scheduler != nullptr ? scheduler->getCurrentTime() : 0;
}

CMsgPFEItemValueChanged::CMsgPFEItemValueChanged() : m_timeStamp(currentTime()) {}

CMsgPFEItemValueChanged::CMsgPFEItemValueChanged(std::string itemId, double value)
    : m_itemId(std::move(itemId)), m_value(value), m_timeStamp(currentTime())
{
}

// Leaves the time stamp out, so a message made by the default constructor and filled from here
// keeps the time of its own construction.
void CMsgPFEItemValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "itemId", m_itemId);
    SERI::addSimple(context, "value", m_value);
}

bool CMsgPFEItemValueChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Key 0 addresses all receivers. A message for a single receiver skips this step and leaves
    // the item's kept announcement as it is.
    if (key == 0) {
        CMsgPFEItemInitialized::noteReportedValue(m_itemId, m_value);
    }
    bool taken = g_valueChangedReceivers.deliver(this, m_itemId, key);
    // The channel lists only the receivers of every item's reports (the message gateway's
    // forwarder to a PC); the item receivers are not listed there.
    if (key == 0 || !taken) {
        // The call stands left of || so that it runs even when an id's receiver already took the
        // message; the other way round, the channel's receivers would miss it. With another key,
        // say 7, the channel is asked only if no receiver of the id took the message.
        taken = receivers.deliver(this, key) || taken;
    }
    return taken;
}

std::uint32_t CMsgPFEItemValueChanged::getReceiverCount(const std::string& itemId)
{
    return g_valueChangedReceivers.getCount(itemId);
}

std::uint32_t CMsgPFEItemValueChanged::getRoutingEntryCount()
{
    return g_valueChangedReceivers.getEntryCount();
}

CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::CMsgPFEItemValueChangedSender()
    : MSGI::IMsgSender(&CMsgPFEItemValueChanged::getClassChannel())
{
}

std::uint32_t CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(const std::string& itemId, double value)
{
    return MSGI::IMsgSender::send(new CMsgPFEItemValueChanged(itemId, value));
}

CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver::CMsgPFEItemValueChangedReceiver()
    : MSGI::IMsgReceiver(&CMsgPFEItemValueChanged::getClassChannel(), Unlisted{})
{
}

CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver::~CMsgPFEItemValueChangedReceiver()
{
    // A receiver keeps no record of the ids it joined, so it is removed from all lists; an entry
    // left behind would refer to a destroyed object.
    g_valueChangedReceivers.unsubscribeEverywhere(this);
}

void CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver::subscribe(const std::string& itemId, bool add)
{
    g_valueChangedReceivers.subscribe(itemId, add, this);
}

} // namespace PFEI
