#include "host_link/SPDS/CSpdCommunicationChannelContext.h"

#include "framework/statecharts/FwStateMachine.h"
#include "host_link/SPDS/CSpdCommunicationChannelReceiver.h"
#include "host_link/SPDS/CSpdCommunicationChannelSender.h"
#include "host_link/SPDS/SpdsEvents.h"
#include "io/IOPI/points/ICommunicationChannel.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace SPDS {

// The root: entering it enters started.
class CSpdCommunicationChannelContext_ROOT : public FWK::CRootState {};

class CSpdCommunicationChannelContext_started : public FWK::CLeaf<CSpdCommunicationChannelContext> {
public:
    CSpdCommunicationChannelContext_started(CSpdCommunicationChannelContext* owner,
                                            CSpdCommunicationChannelContext_ROOT* root)
        : CLeaf(owner, root, root, {&CSpdCommunicationChannelContext::onStarted, nullptr, nullptr})
    {
        root->setDefault(this);
    }
};

CSpdCommunicationChannelContext::CSpdCommunicationChannelContext(IOPI::ICommunicationChannel* channel, std::string name,
                                                                 FwThread* thread)
    : FwReactive(thread), m_channel(channel), m_name(std::move(name)),
      m_root(std::make_unique<CSpdCommunicationChannelContext_ROOT>()),
      m_started(std::make_unique<CSpdCommunicationChannelContext_started>(this, m_root.get()))
{
    setRootState(m_root.get());
    TCSI_ASSERT(channel != nullptr);
    m_receiver = std::make_unique<CSpdCommunicationChannelReceiver>(*this, getThread());
    setReceiver(m_receiver.get());
    TCSI_ASSERT(m_receiver->startBehavior());
    m_sender = std::make_unique<CSpdCommunicationChannelSender>(*this, getThread());
    setSender(m_sender.get());
    TCSI_ASSERT(startBehavior());
    TCSI_ASSERT(m_channel->check());
    TCSI_ASSERT(m_channel->setCallback(this));
    // The sender's first state opens the channel, so it starts last.
    TCSI_ASSERT(m_sender->startBehavior());
}

CSpdCommunicationChannelContext::~CSpdCommunicationChannelContext()
{
    TCSI_ASSERT(m_sender != nullptr && m_receiver != nullptr && m_channel != nullptr);
    m_destroying.store(true);
    // Closed first: the channel returns only when its workers have left the sender's and the
    // receiver's buffers, which go with them below. See NOTE 1: a channel that is not open is no
    // error here.
    m_channel->close();
    setSender(nullptr);
    m_sender.reset();
    setReceiver(nullptr);
    m_receiver.reset();
    TCSI_ASSERT(m_channel->removeCallback(this));
    setRootState(nullptr);
}

bool CSpdCommunicationChannelContext::receive(void* buffer, std::uint32_t length)
{
    return m_channel->receive(buffer, length);
}

std::uint32_t CSpdCommunicationChannelContext::getSendBatchBytes()
{
    return m_channel->getSendBatchBytes();
}

bool CSpdCommunicationChannelContext::send(const void* data, std::uint32_t length)
{
    return m_channel->send(data, length);
}

std::uint32_t CSpdCommunicationChannelContext::getReadyBytes()
{
    return m_channel->getReadyBytes();
}

bool CSpdCommunicationChannelContext::enable()
{
    return m_channel->open();
}

bool CSpdCommunicationChannelContext::disable()
{
    return m_channel->close();
}

void CSpdCommunicationChannelContext::onConnected()
{
    post(new evSPDCommunicationChannelConnected);
}

void CSpdCommunicationChannelContext::onDisconnected()
{
    post(new evSPDCommunicationChannelDisconnected);
}

void CSpdCommunicationChannelContext::onReceived(int count)
{
    post(new evSPDCommunicationChannelReceived(count));
}

void CSpdCommunicationChannelContext::onSent(int count)
{
    post(new evSPDCommunicationChannelSent(count));
}

void CSpdCommunicationChannelContext::onTransmissionError()
{
    post(new evSPDCommunicationChannelTransmissionError);
}

void CSpdCommunicationChannelContext::post(FwEvent* event)
{
    if (m_destroying.load()) {
        delete event;
        return;
    }
    TCSI_ASSERT(FwReactive::send(event));
}

std::int32_t CSpdCommunicationChannelContext::onStarted(std::int32_t eventId)
{
    auto count = [this] { return static_cast<CSpdCountEvent*>(getCurrentEvent())->getCount(); };
    switch (eventId) {
    case kEvSPDCommunicationChannelConnected:
        m_receiver->onCommunicationChannelConnected();
        m_sender->onCommunicationChannelConnected();
        return kConsumed;
    case kEvSPDCommunicationChannelDisconnected:
        m_receiver->onCommunicationChannelDisconnected();
        m_sender->onCommunicationChannelDisconnected();
        return kConsumed;
    case kEvSPDCommunicationChannelReceived:
        m_receiver->onCommunicationChannelReceived(count());
        return kConsumed;
    case kEvSPDCommunicationChannelSent:
        m_sender->onCommunicationChannelSent(count());
        return kConsumed;
    case kEvSPDCommunicationChannelTransmissionError:
        // The receiver finds its own transmission errors; the channel's add nothing to them.
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

} // namespace SPDS

// NOTE 1: the channel is open at any time but one: after it reported a disconnection whose event
// has not been handled yet, the sender has not opened it again. A context deleted just then (the
// peer left during the termination) finds the channel closed; that is no fault, so the answer of
// close is not checked, unlike the other calls on the channel here.
