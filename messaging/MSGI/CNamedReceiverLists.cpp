/*
 * Keeps one receiver list per name and counts, changes or delivers through it. The other methods
 * lock the channel's mutex themselves, while deliver relies on its caller already holding it.
 * getCount and deliver search with find, so an unknown name yields 0 or false and makes no entry.
 */
#include "messaging/MSGI/CNamedReceiverLists.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSGI {

std::uint32_t CNamedReceiverLists::getCount(const std::string& name)
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    auto found = m_lists.find(name);
    return found == m_lists.end() ? 0 : found->second.getCount();
}

std::uint32_t CNamedReceiverLists::getEntryCount()
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    return static_cast<std::uint32_t>(m_lists.size());
}

void CNamedReceiverLists::subscribe(const std::string& name, bool add, IMsgReceiver* receiver)
{
    TCSI_ASSERT(receiver != nullptr);
    BTI::CMutexGuard guard(m_channel.getMutex());
    IMsgReceiverList& list = m_lists[name];
    if (add) {
        list.addReceiver(receiver);
    } else {
        list.removeReceiver(receiver);
    }
}

void CNamedReceiverLists::unsubscribeEverywhere(IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    // Lists are emptied but their entries stay, so the loop's iterator remains valid and
    // getEntryCount does not fall.
    for (auto& [name, list] : m_lists) {
        list.removeReceiver(receiver);
    }
}

bool CNamedReceiverLists::deliver(IMessage* message, const std::string& name, IMessage::ReceiverKey key)
{
    auto found = m_lists.find(name);
    return found != m_lists.end() && found->second.deliver(message, key);
}

} // namespace MSGI
