#include "host_link/MGC/CMessageSender.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "host_link/MGC/MgcEvents.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/MGC/MgcTrace.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/IMsgSender.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace MGC {

namespace {

// A sender on the channel of a message that the PC sends.
class CChannelSender : public MSGI::IMsgSender {
public:
    using IMsgSender::IMsgSender;
};

} // namespace

// The root: entering it enters initialized.
class CMessageSender_ROOT : public FWK::CRootState {};

// The only state: requests are answered, sent replies confirmed, failures of the link ignored.
// Every event first lets its kind be queued again.
class CMessageSender_initialized : public FwLeafState {
public:
    CMessageSender_initialized(CMessageSender& owner, CMessageSender_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        const FwEvent* event = m_owner.getCurrentEvent();
        if (event != nullptr && event->isTypeOf(evMGCSenderSerialProtokollReceived::kId)) {
            m_owner.onReceivedEvent();
            return FwReactive::kConsumed;
        }
        if (event != nullptr && event->isTypeOf(evMGCSenderSerialProtokollSent::kId)) {
            m_owner.m_sentQueued.store(false);
            return FwReactive::kConsumed;
        }
        if (event != nullptr && event->isTypeOf(evMGCSenderSerialProtokollConnectionFailed::kId)) {
            m_owner.m_failedQueued.store(false);
            return FwReactive::kConsumed;
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CMessageSender& m_owner;
};

// ---- CSender --------------------------------------------------------------------------------

CMessageSender::CSender::CSender(MSGI::IMessage* message) : m_message(message)
{
    if (message != nullptr) {
        m_sender = std::make_unique<CChannelSender>(message->getChannel());
        m_messageName = message->getName();
    }
}

CMessageSender::CSender::~CSender() = default;

void CMessageSender::CSender::send(MSGI::CHandledWatch* watch)
{
    if (m_sender != nullptr) {
        if (watch != nullptr) {
            watch->watch(m_message);
        }
        m_messageId = static_cast<std::int32_t>(m_sender->send(m_message));
    }
    m_message = nullptr;
}

void CMessageSender::CSender::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MessageId", m_messageId);
    SERI::addSimple(context, "MessageName", m_messageName);
}

// ---- CMessageSender -------------------------------------------------------------------------

CMessageSender::CMessageSender(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CMessageSender_ROOT>()),
      m_initialized(std::make_unique<CMessageSender_initialized>(*this, m_root.get()))
{
    m_root->setDefault(m_initialized.get());
    setRootState(m_root.get());
    // The timer's ticks arrive on the gateway's thread, whichever thread built it.
    MSGI::IMsgReceiverThread::setThread(thread);
}

CMessageSender::~CMessageSender()
{
    stopTimer();
    setRootState(nullptr);
}

void CMessageSender::openPort(SPDI::ISerialProtokollMGR& link)
{
    m_port = link.openPort(kPortType, this);
}

void CMessageSender::closePort()
{
    SPDI::ISerialProtokollMGR::releasePort(m_port);
}

void CMessageSender::handleRequests()
{
    TCSI_ASSERT(m_port != nullptr);
    for (;;) {
        // See NOTE 1.
        if (!m_lastSent.waitHandled(MSGI::CHandledWatch::kBriefWaitMs)) {
            if (isTimerRunning() ||
                tryStartTimeout(MSGI::CHandledWatch::kLookAgainMs, CMsgTimerReceiver::Requester::outside)) {
                return;
            }
            m_lastSent.clear(); // no timer to look again with: go on without waiting
        }
        std::unique_ptr<BTI::ITypedReader> request = m_port->getNextMessage();
        if (request == nullptr) {
            return;
        }
        handleRequest(*request);
    }
}

void CMessageSender::onTimeout(MSGI::CMsgTimer*)
{
    if (m_port != nullptr) {
        handleRequests();
    }
}

void CMessageSender::handleRequest(BTI::ITypedReader& request)
{
    m_message.reset();
    std::string text;
    std::string refused;
    if (readText(request, text, getName()) && !readAttributes(*this, text, getName())) {
        // Whatever the text built before it broke off is not sent; its class names the refusal.
        if (m_message != nullptr) {
            refused = std::string("; refused: ") + m_message->getName();
        }
        m_message.reset();
    }
    if (m_message == nullptr) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn,
                       "CMessageSender: no message built, answered with MessageId -1", refused);
    }
    std::unique_ptr<CSender> reply;
    {
        // The message counts its references from here; the last release frees it.
        MMU::CRcPtr<MSGI::IMessage> message(m_message.release());
        reply = std::make_unique<CSender>(message.get());
        reply->send(&m_lastSent);
    }
    if (m_port != nullptr) {
        sendText(*m_port, writeAttributes(*reply), getName());
    }
}

void CMessageSender::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute attribute("Message", &m_message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
    context.addComplex(attribute);
}

void CMessageSender::onReceivedEvent()
{
    // Cleared before the port is drained: a request that comes after the last one taken queues
    // the next event.
    m_receivedQueued.store(false);
    handleRequests();
}

void CMessageSender::onConnectionFailed()
{
    postOnce<evMGCSenderSerialProtokollConnectionFailed>(*this, m_failedQueued);
}

void CMessageSender::onConnectionLost()
{
    postOnce<evMGCSenderSerialProtokollConnectionFailed>(*this, m_failedQueued);
}

void CMessageSender::onReceived()
{
    postOnce<evMGCSenderSerialProtokollReceived>(*this, m_receivedQueued);
}

void CMessageSender::onSent()
{
    postOnce<evMGCSenderSerialProtokollSent>(*this, m_sentQueued);
}

} // namespace MGC

// NOTE 1: the PC can send requests far faster than the machine handles what they start: a pedal
// pressed and released twenty times in one burst made the upper-shaft control start and stop
// twenty times in a row, and the messages that each start and stop sends on (the key's light, the
// run condition, the answer to the sensor) waited in their receivers' queues until their small
// pools ran empty. One request at a time, each taken once the machine has handled the one before,
// keeps those queues to what one request makes. The short blocking wait covers the usual case,
// where the receivers take a message within a fraction of a millisecond; a machine that is busy
// for longer is looked at again at the next tick, so that the gateway's thread stays free for its
// other work (the forwarders of port 5) meanwhile.
