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
    const auto before = [](IMsgReceiver* first, IMsgReceiver* second) {
        return IMsgReceiverThread::comparePriority(first->getBinding(), second->getBinding());
    };
    const bool added = std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end();
    if (added) {
        m_receivers.push_back(receiver);
    }
    // Stable: receivers of equal priority keep the order in which they came. The list is sorted
    // again as a whole, since a receiver's thread, and with it its priority, can change while it
    // is listed; while the others are still in order, the new one goes behind every receiver served
    // before it or with it, where the stable sort would put it too (see NOTE 2).
    const auto last = m_receivers.end() - (added ? 1 : 0);
    if (!std::is_sorted(m_receivers.begin(), last, before)) {
        std::stable_sort(m_receivers.begin(), m_receivers.end(), before);
    } else if (added) {
        std::rotate(std::upper_bound(m_receivers.begin(), last, receiver, before), last, m_receivers.end());
    }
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

// NOTE 2: a channel such as the emulator's gets hundreds of receivers at the start, one by one; a
// stable sort after each took a merge buffer and n log n steps every time. Checking that the list
// is in order is one pass without allocation, and a sorted list with one new receiver at its end
// sorts stably to the same order as that receiver moved to its upper bound.
