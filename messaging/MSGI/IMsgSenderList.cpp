/*
 * Keeps the senders by address, so adding a listed one or removing an unlisted one changes
 * nothing, and a removal leaves the others in order.
 */
#include "messaging/MSGI/IMsgSenderList.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace MSGI {

void IMsgSenderList::addSender(IMsgSender* sender)
{
    TCSI_ASSERT(sender != nullptr);
    if (std::find(m_senders.begin(), m_senders.end(), sender) == m_senders.end()) {
        m_senders.push_back(sender);
    }
}

void IMsgSenderList::removeSender(IMsgSender* sender)
{
    auto found = std::find(m_senders.begin(), m_senders.end(), sender);
    if (found != m_senders.end()) {
        m_senders.erase(found);
    }
}

} // namespace MSGI
