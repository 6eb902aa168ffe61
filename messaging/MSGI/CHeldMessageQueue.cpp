#include "messaging/MSGI/CHeldMessageQueue.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMsgChannel.h"

namespace MSGI {

CHeldMessageQueue& CHeldMessageQueue::instance()
{
    static CHeldMessageQueue* queue = new CHeldMessageQueue;
    return *queue;
}

void CHeldMessageQueue::hold(IMessage* message)
{
    BTI::CMutexGuard guard(m_mutex);
    if (m_holding) {
        m_messages.emplace_back(message);
        return;
    }
    // The release came between the channel's check and this call: send it now, as a broadcast
    // like every released message.
    MMU::CRcPtr<IMessage> keep(message);
    if (IMsgChannel* channel = message->getCurrentChannel()) {
        channel->send(message, 0);
    }
}

void CHeldMessageQueue::releaseAll(bool clear, bool holding)
{
    BTI::CMutexGuard guard(m_mutex);
    // By index: a synchronous handler may send a first message of its own meanwhile, which this
    // thread (the mutex is re-entrant) appends here; it goes out in the same pass.
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        IMessage* message = m_messages[i].get();
        if (message != nullptr && message->getCurrentChannel() != nullptr) {
            message->getCurrentChannel()->send(message, 0);
        }
    }
    if (clear) {
        m_messages.clear();
    }
    m_holding = holding;
}

void CHeldMessageQueue::dropAll()
{
    std::vector<MMU::CRcPtr<IMessage>> dropped;
    {
        BTI::CMutexGuard guard(m_mutex);
        dropped.swap(m_messages);
    }
}

void CHeldMessageQueue::holdAgain()
{
    BTI::CMutexGuard guard(m_mutex);
    m_holding = true;
}

std::size_t CHeldMessageQueue::getCount()
{
    BTI::CMutexGuard guard(m_mutex);
    return m_messages.size();
}

bool CHeldMessageQueue::isHolding()
{
    BTI::CMutexGuard guard(m_mutex);
    return m_holding;
}

} // namespace MSGI
