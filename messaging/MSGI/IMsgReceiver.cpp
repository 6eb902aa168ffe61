#include "messaging/MSGI/IMsgReceiver.h"

#include "messaging/MSGI/IMsgChannel.h"

namespace MSGI {

IMsgReceiver::IMsgReceiver(IMsgChannel* channel) : m_binding(this), m_channel(channel)
{
    if (m_channel != nullptr) {
        m_channel->addReceiver(this);
    }
}

IMsgReceiver::~IMsgReceiver()
{
    if (m_channel != nullptr) {
        m_channel->removeReceiver(this);
    }
}

bool IMsgReceiver::post(IMessage* message)
{
    if (m_ignoredSender != nullptr && message->getSender() == m_ignoredSender) {
        return false;
    }
    if (m_synchronous) {
        message->dispatch(this);
        return true;
    }
    m_binding->queueMessage(message, this);
    return true;
}

void IMsgReceiver::receive(IMessage* message)
{
    message->accept(this);
}

} // namespace MSGI
