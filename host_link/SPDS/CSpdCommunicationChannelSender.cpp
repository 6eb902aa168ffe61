#include "host_link/SPDS/CSpdCommunicationChannelSender.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "host_link/SPDS/CSpdSendJob.h"
#include "host_link/SPDS/SpdsEvents.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>
#include <utility>

namespace SPDS {

namespace {

constexpr std::int32_t kSendTimeoutId = 1;

using Sender = CSpdCommunicationChannelSender;

} // namespace

// The root: entering it enters started.
class CSpdCommunicationChannelSender_ROOT : public FWK::CRootState {};

class CSpdCommunicationChannelSender_started : public FWK::COrState<Sender> {
public:
    CSpdCommunicationChannelSender_started(Sender* owner, CSpdCommunicationChannelSender_ROOT* root)
        : COrState(owner, root, {&Sender::onStarted, nullptr, nullptr})
    {
        root->setDefault(this);
    }
};

class CSpdCommunicationChannelSender_disconnected : public FWK::CLeaf<Sender> {
public:
    CSpdCommunicationChannelSender_disconnected(Sender* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Sender::onDisconnected, &Sender::enterDisconnected, nullptr})
    {
    }
};

class CSpdCommunicationChannelSender_connected : public FWK::CLeaf<Sender> {
public:
    CSpdCommunicationChannelSender_connected(Sender* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Sender::onConnected, nullptr, nullptr})
    {
    }
};

class CSpdCommunicationChannelSender_sending : public FWK::COrState<Sender> {
public:
    CSpdCommunicationChannelSender_sending(Sender* owner, FwState* parent)
        : COrState(owner, parent, {&Sender::onSending, nullptr, nullptr})
    {
    }
};

class CSpdCommunicationChannelSender_sendingData : public FWK::CLeaf<Sender> {
public:
    CSpdCommunicationChannelSender_sendingData(Sender* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Sender::onSendingData, &Sender::enterSendingData, &Sender::exitSendingData})
    {
    }
};

class CSpdCommunicationChannelSender_disconnecting : public FWK::CLeaf<Sender> {
public:
    CSpdCommunicationChannelSender_disconnecting(Sender* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Sender::onDisconnecting, &Sender::enterDisconnecting, nullptr})
    {
    }
};

CSpdCommunicationChannelSender::CSpdCommunicationChannelSender(CSpdCommunicationChannelContext& context,
                                                               FwThread* thread)
    : FwReactive(thread), m_context(context), m_root(std::make_unique<CSpdCommunicationChannelSender_ROOT>()),
      m_started(std::make_unique<CSpdCommunicationChannelSender_started>(this, m_root.get()))
{
    FwComponentState* root = m_root.get();
    m_disconnected = std::make_unique<CSpdCommunicationChannelSender_disconnected>(this, m_started.get(), root);
    m_connected = std::make_unique<CSpdCommunicationChannelSender_connected>(this, m_started.get(), root);
    m_sending = std::make_unique<CSpdCommunicationChannelSender_sending>(this, m_started.get());
    m_sendingData = std::make_unique<CSpdCommunicationChannelSender_sendingData>(this, m_sending.get(), root);
    m_disconnecting = std::make_unique<CSpdCommunicationChannelSender_disconnecting>(this, m_sending.get(), root);
    m_started->setDefault(m_disconnected.get());
    m_sending->setDefault(m_sendingData.get());
    setRootState(root);
}

CSpdCommunicationChannelSender::~CSpdCommunicationChannelSender()
{
    setRootState(nullptr);
}

void CSpdCommunicationChannelSender::sendMessage(std::uint8_t type, std::string data,
                                                 const std::shared_ptr<SPDI::IProtokollCB>& callback)
{
    sendMessageWithBody(type, std::move(data), BTI::CByteBlock(), callback);
}

void CSpdCommunicationChannelSender::sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                                                         const std::shared_ptr<SPDI::IProtokollCB>& callback)
{
    TCSI_ASSERT(callback != nullptr);
    const std::size_t held = data.size() + body.size() + kHeldBytesPerMessage;
    const std::size_t before = m_heldBytes.fetch_add(held);
    std::unique_ptr<CSpdSendJob> job;
    if (before != 0 && before + held > kMaxHeldBytes) {
        m_heldBytes.fetch_sub(held);
        job = CSpdSendJob::refused(type, callback);
    } else {
        job = std::make_unique<CSpdSendJob>(type, std::move(data), std::move(body), callback, held);
    }
    TCSI_ASSERT(send(new evSPDSend(std::move(job))));
}

void CSpdCommunicationChannelSender::onCommunicationChannelConnected()
{
    trigger(kTriggerCommunicationChannelConnected, 0);
}

void CSpdCommunicationChannelSender::onCommunicationChannelDisconnected()
{
    trigger(kTriggerCommunicationChannelDisconnected, 0);
}

void CSpdCommunicationChannelSender::onCommunicationChannelSent(std::int32_t count)
{
    trigger(kTriggerCommunicationChannelTransferred, count);
}

void CSpdCommunicationChannelSender::trigger(std::int32_t id, std::int32_t count)
{
    CSpdCountEvent event(id, count);
    consumeTrigger(&event);
}

std::unique_ptr<CSpdSendJob> CSpdCommunicationChannelSender::takeEventJob()
{
    std::unique_ptr<CSpdSendJob> job = static_cast<evSPDSend*>(getCurrentEvent())->takeJob();
    TCSI_ASSERT(job != nullptr);
    if (!job->isRefused()) {
        return job;
    }
    ++m_refusedCount;
    if (m_refusedInBurst++ == 0 && g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "Messages for the PC dropped: more than ",
                     static_cast<std::uint32_t>(kMaxHeldBytes), " bytes wait to be sent in context ",
                     m_context.getName());
    }
    job->getCallback()->onConnectionFailed();
    return nullptr;
}

void CSpdCommunicationChannelSender::finishJob(std::unique_ptr<CSpdSendJob> job, bool sent)
{
    const std::size_t left = m_heldBytes.fetch_sub(job->getHeldBytes()) - job->getHeldBytes();
    if (sent) {
        job->getCallback()->onSent();
    } else {
        job->getCallback()->onConnectionFailed();
    }
    job.reset();
    if (m_refusedInBurst != 0 && left <= kMaxHeldBytes / 2) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.line(TCSI::kTraceWarning, "Messages for the PC no longer dropped in context ", m_context.getName(),
                         ": dropped ", static_cast<std::uint32_t>(m_refusedInBurst));
        }
        m_refusedInBurst = 0;
    }
}

void CSpdCommunicationChannelSender::startNextJob()
{
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_current->restart(m_context.getSendBatchBytes());
}

void CSpdCommunicationChannelSender::failAllJobs()
{
    if (m_current != nullptr) {
        finishJob(std::move(m_current), false);
    }
    while (!m_queue.empty()) {
        std::unique_ptr<CSpdSendJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        finishJob(std::move(job), false);
    }
}

std::int32_t CSpdCommunicationChannelSender::onStarted(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelConnected:
    case kTriggerCommunicationChannelDisconnected:
    case kTriggerCommunicationChannelTransferred:
    case kEvSPDSend:
        // No state expects it: the channel broke its contract.
        TCSI_ASSERT(false);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CSpdCommunicationChannelSender::enterDisconnected()
{
    TCSI_ASSERT(m_context.enable());
}

std::int32_t CSpdCommunicationChannelSender::onDisconnected(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelConnected:
        FWK::changeState(m_root.get(), m_connected.get());
        return kConsumed;
    case kEvSPDSend:
        if (std::unique_ptr<CSpdSendJob> job = takeEventJob()) {
            finishJob(std::move(job), false);
        }
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSpdCommunicationChannelSender::onConnected(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelDisconnected:
        FWK::changeState(m_root.get(), m_disconnected.get());
        return kConsumed;
    case kEvSPDSend:
        if (std::unique_ptr<CSpdSendJob> job = takeEventJob()) {
            m_queue.push_back(std::move(job));
            startNextJob();
            FWK::changeState(m_root.get(), m_sending.get());
        }
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSpdCommunicationChannelSender::onSending(std::int32_t eventId)
{
    switch (eventId) {
    case kEvSPDSend:
        if (std::unique_ptr<CSpdSendJob> job = takeEventJob()) {
            m_queue.push_back(std::move(job));
        }
        return kConsumed;
    case kTriggerCommunicationChannelDisconnected:
        failAllJobs();
        FWK::changeState(m_root.get(), m_disconnected.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CSpdCommunicationChannelSender::enterSendingData()
{
    const std::string& frame = m_current->getFrame();
    m_context.send(frame.data(), static_cast<std::uint32_t>(frame.size()));
    getThread()->scheduleTimeout(kSendTimeoutMs, kSendTimeoutId, this);
}

void CSpdCommunicationChannelSender::exitSendingData()
{
    getThread()->unscheduleTimeout(kSendTimeoutId, this);
}

std::int32_t CSpdCommunicationChannelSender::onSendingData(std::int32_t eventId)
{
    if (eventId == FwEvent::kTimeoutEventId) {
        if (static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kSendTimeoutId) {
            return kNotConsumed;
        }
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.line(TCSI::kTraceWarning, "Frame not sent within the time-out, closing the channel of context ",
                         m_context.getName());
        }
        FWK::changeState(m_root.get(), m_disconnecting.get());
        return kConsumed;
    }
    if (eventId != kTriggerCommunicationChannelTransferred) {
        return kNotConsumed;
    }
    if (m_current->makeNextFrames(0, m_context.getSendBatchBytes())) {
        FWK::changeState(m_root.get(), m_sendingData.get());
        return kConsumed;
    }
    finishJob(std::move(m_current), true);
    if (m_queue.empty()) {
        FWK::changeState(m_root.get(), m_connected.get());
        return kConsumed;
    }
    startNextJob();
    FWK::changeState(m_root.get(), m_sendingData.get());
    return kConsumed;
}

void CSpdCommunicationChannelSender::enterDisconnecting()
{
    // See NOTE 1.
    m_context.disable();
}

std::int32_t CSpdCommunicationChannelSender::onDisconnecting(std::int32_t eventId)
{
    // See NOTE 2.
    return eventId == kTriggerCommunicationChannelTransferred ? kConsumed : kNotConsumed;
}

} // namespace SPDS

// NOTE 1: the channel may have been closed already by a failure of the other direction, whose
// disconnection is then still on its way as an event; a refused close is therefore no error. The
// disconnection event, from this close or from that failure, ends the state.
//
// NOTE 2: a send that the channel completed just before the time-out was handled has its event
// queued behind the time-out. It arrives here, on the way to the disconnection, and is ignored:
// the connection is being closed anyway.
