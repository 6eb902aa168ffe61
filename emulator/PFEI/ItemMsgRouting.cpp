/*
 * Keeps a map from item id to receiver list, guarded by the channel's mutex. The methods that
 * count and subscribe lock it themselves, while deliver takes no lock and relies on its caller's.
 */
#include "emulator/PFEI/ItemMsgRouting.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFEI {

std::uint32_t CItemReceiverLists::getCount(const std::string& itemId)
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    auto found = m_lists.find(itemId);
    return found == m_lists.end() ? 0 : found->second.getCount();
}

std::uint32_t CItemReceiverLists::getEntryCount()
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    return static_cast<std::uint32_t>(m_lists.size());
}

void CItemReceiverLists::subscribe(const std::string& itemId, bool add, MSGI::IMsgReceiver* receiver)
{
    TCSI_ASSERT(receiver != nullptr);
    BTI::CMutexGuard guard(m_channel.getMutex());
    // Makes a missing entry for a leave as well as for a join.
    MSGI::IMsgReceiverList& list = m_lists[itemId];
    if (add) {
        list.addReceiver(receiver);
    } else {
        list.removeReceiver(receiver);
    }
}

void CItemReceiverLists::unsubscribeEverywhere(MSGI::IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    // Lists that become empty stay in the map, so getEntryCount does not fall.
    for (auto& [itemId, list] : m_lists) {
        list.removeReceiver(receiver);
    }
}

bool CItemReceiverLists::deliver(MSGI::IMessage* message, const std::string& itemId, MSGI::IMessage::ReceiverKey key)
{
    // Uses find rather than [] so that a message for an unknown id adds no entry.
    auto found = m_lists.find(itemId);
    return found != m_lists.end() && found->second.deliver(message, key);
}

} // namespace PFEI
