/*
 * Decides for each posted message whether the receiver drops it, handles it on the calling thread
 * or queues it for the bound thread.
 */
#include "messaging/MSGI/IMsgReceiver.h"

#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgSender.h"

namespace MSGI {

IMsgReceiver::IMsgReceiver(IMsgChannel* channel) : m_binding(this), m_channel(channel)
{
    if (m_channel != nullptr) {
        m_channel->addReceiver(this);
    }
}

IMsgReceiver::IMsgReceiver(IMsgChannel* channel, Unlisted) : m_binding(this), m_channel(channel) {}

IMsgReceiver::~IMsgReceiver()
{
    // Also runs for a receiver built as Unlisted; IMsgReceiverList leaves its list unchanged when
    // the receiver is not in it.
    if (m_channel != nullptr) {
        m_channel->removeReceiver(this);
    }
}

bool IMsgReceiver::post(IMessage* message)
{
    // Sender identities start at 1, so 0 can stand for no ignored sender.
    const std::uint64_t ignored = m_ignoredSender.load(std::memory_order_relaxed);
    if (ignored != 0 && message->getSenderIdentity() == ignored) {
        return false;
    }
    if (m_synchronous) {
        message->dispatch(this);
        return true;
    }
    m_binding->queueMessage(message, this);
    return true;
}

void IMsgReceiver::setIgnoredSender(const IMsgSender* sender)
{
    m_ignoredSender.store(sender != nullptr ? sender->getIdentity() : 0, std::memory_order_relaxed);
}

void IMsgReceiver::receive(IMessage* message)
{
    message->accept(this);
}

} // namespace MSGI
