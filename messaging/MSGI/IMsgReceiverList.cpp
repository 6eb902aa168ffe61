#include "messaging/MSGI/IMsgReceiverList.h"

#include "messaging/MSGI/IMsgReceiver.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace MSGI {

bool IMsgReceiverList::deliver(IMessage* message, IMessage::ReceiverKey key)
{
    bool taken = false;
    // By index and with the size read at every step: a synchronous handler runs inside this loop
    // and may add or remove receivers of this channel (see NOTE 1).
    for (std::size_t i = 0; i < m_receivers.size(); ++i) {
        IMsgReceiver* receiver = m_receivers[i];
        if (key != 0 && receiver->getReceiver() != key) {
            continue;
        }
        if (receiver->post(message)) {
            taken = true;
        }
        if (key != 0) {
            break;
        }
    }
    return taken;
}

void IMsgReceiverList::addReceiver(IMsgReceiver* receiver)
{
    TCSI_ASSERT(receiver != nullptr);
    if (std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end()) {
        m_receivers.push_back(receiver);
    }
    // Stable: receivers of equal priority keep the order in which they came.
    std::stable_sort(m_receivers.begin(), m_receivers.end(), [](IMsgReceiver* first, IMsgReceiver* second) {
        return IMsgReceiverThread::comparePriority(first->getBinding(), second->getBinding());
    });
}

void IMsgReceiverList::removeReceiver(IMsgReceiver* receiver)
{
    auto found = std::find(m_receivers.begin(), m_receivers.end(), receiver);
    if (found != m_receivers.end()) {
        m_receivers.erase(found);
    }
}

} // namespace MSGI

// NOTE 1: a handler that removes a receiver behind the current one means that receiver does not
// get this message; one that adds a receiver may make a receiver get it twice or not at all,
// since the list is sorted again. Either way no receiver that has left the list is touched.
