/*
 * Delivers a message to its receivers under the channel's mutex, or holds it in a process-wide
 * queue until the release. The released flag is shared by every channel, while the mutex, both
 * lists and the observable belong to one. Start and end actions given to the framework turn
 * holding on again and clear timers and queue.
 */
#include "messaging/MSGI/IMsgChannel.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/CHeldMessageQueue.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/MSGI/MsgiInternal.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSGI {

namespace {

const char* checkedName(const char* name)
{
    TCSI_ASSERT(name != nullptr);
    return name;
}

// Every channel is a static object of a file that links this one: the message layer's state is
// reset at each framework's end and start from the start of the process on.
[[maybe_unused]] const bool g_channelStateReset = (FWK::addEndAction(&IMsgChannel::resetAtFrameworkEnd),
                                                   FWK::addStartAction(&IMsgChannel::holdAtFrameworkStart), true);

} // namespace

// m_name is declared before m_observable, so the name has been checked by the time the observable
// receives it.
IMsgChannel::IMsgChannel(const char* name) : m_name(checkedName(name)), m_observable(m_name, TCSI::kTraceWarning) {}

IMsgChannel::~IMsgChannel() = default;

bool IMsgChannel::send(IMessage* message, IMessage::ReceiverKey key)
{
    TCSI_ASSERT(message != nullptr);
    bool result = false;
    // Keeps a message that arrives with count 0 alive through the send; a receiver that takes and
    // drops a reference at once would otherwise free it here.
    message->addRef();
    // Must be read before setChannel overwrites it. A held message already carries this channel,
    // so when the release sends it again, with the released flag still unset, it is delivered
    // instead of being held once more.
    bool sameChannel = message->getCurrentChannel() == this;
    message->setChannel(this);
    if (detail::isReleased() || sameChannel) {
        BTI::CMutexGuard guard(m_mutex);
        if (message->deliver(m_receivers, key)) {
            result = true;
        } else if (m_observable.isEnabled(TCSI::kTraceInfo)) {
            m_observable.line(TCSI::kTraceInfo, static_cast<std::int32_t>(message->getSerialNumber()), " No receiver!");
        }
    } else {
        {
            BTI::CMutexGuard guard(m_mutex);
            result = m_receivers.getCount() != 0;
        }
        // Its sender may be gone when the release sends it again.
        message->keepSenderName();
        // Outside the channel's mutex: the held queue's mutex comes first.
        CHeldMessageQueue::instance().hold(message);
    }
    // Frees the message when nobody else holds a reference, so nothing may touch it afterwards.
    message->release();
    return result;
}

void IMsgChannel::addReceiver(IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(m_mutex);
    m_receivers.addReceiver(receiver);
}

void IMsgChannel::removeReceiver(IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(m_mutex);
    m_receivers.removeReceiver(receiver);
}

void IMsgChannel::addSender(IMsgSender* sender)
{
    BTI::CMutexGuard guard(m_mutex);
    m_senders.addSender(sender);
}

void IMsgChannel::removeSender(IMsgSender* sender)
{
    BTI::CMutexGuard guard(m_mutex);
    m_senders.removeSender(sender);
}

std::uint32_t IMsgChannel::getReceiverCount()
{
    BTI::CMutexGuard guard(m_mutex);
    return m_receivers.getCount();
}

std::uint32_t IMsgChannel::getSenderCount()
{
    BTI::CMutexGuard guard(m_mutex);
    return m_senders.getCount();
}

void IMsgChannel::releaseHeldMessages()
{
    // The flag is set only after the queue has been worked off: until then a first send is still
    // held and cannot go out directly ahead of older messages.
    CHeldMessageQueue::instance().releaseAll(true, false);
    detail::setReleased();
}

bool IMsgChannel::isReleased()
{
    return detail::isReleased();
}

void IMsgChannel::resetAtFrameworkEnd()
{
    CMsgTimerTable::instance().reset();
    CHeldMessageQueue::instance().dropAll();
}

void IMsgChannel::holdAtFrameworkStart()
{
    detail::clearReleased();
    CHeldMessageQueue::instance().holdAgain();
}

} // namespace MSGI
