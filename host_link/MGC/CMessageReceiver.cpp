#include "host_link/MGC/CMessageReceiver.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "host_link/MGC/MgcEvents.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/MGC/MgcTrace.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <utility>

namespace MGC {

// The root: entering it enters initialized.
class CMessageReceiver_ROOT : public FWK::CRootState {};

// The only state: requests are taken, sent texts confirmed, failures of the link ignored. Every
// event first lets its kind be queued again.
class CMessageReceiver_initialized : public FwLeafState {
public:
    CMessageReceiver_initialized(CMessageReceiver& owner, CMessageReceiver_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        const FwEvent* event = m_owner.getCurrentEvent();
        if (event != nullptr && event->isTypeOf(evMGCReceiverSerialProtokollReceived::kId)) {
            m_owner.onReceivedEvent();
            return FwReactive::kConsumed;
        }
        if (event != nullptr && event->isTypeOf(evMGCReceiverSerialProtokollSent::kId)) {
            m_owner.m_sentQueued.store(false);
            return FwReactive::kConsumed;
        }
        if (event != nullptr && event->isTypeOf(evMGCReceiverSerialProtokollConnectionFailed::kId)) {
            m_owner.m_failedQueued.store(false);
            return FwReactive::kConsumed;
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CMessageReceiver& m_owner;
};

// ---- CReceiver ------------------------------------------------------------------------------

CMessageReceiver::CReceiver::CReceiver(CMessageReceiver& owner, MSGI::IMsgChannel* channel, std::string className)
    : MSGI::IMsgReceiver(channel), m_owner(owner), m_className(std::move(className))
{
}

CMessageReceiver::CReceiver::~CReceiver() = default;

void CMessageReceiver::CReceiver::setRegistered(bool registered)
{
    if (registered) {
        getChannel()->addReceiver(this);
    } else {
        getChannel()->removeReceiver(this);
    }
}

void CMessageReceiver::CReceiver::receive(MSGI::IMessage* message)
{
    m_message = message;
    m_messageId = static_cast<std::int32_t>(message->getSerialNumber());
    const std::string text = writeAttributes(*this);
    m_message = nullptr;
    m_owner.forward(text);
}

void CMessageReceiver::CReceiver::serialize(SERI::ISerContext& context)
{
    // Written only: the factory would serve a reader.
    SERI::CComplexAttribute attribute("Message", &m_message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
    context.addComplex(attribute);
    SERI::addSimple(context, "MessageId", m_messageId);
}

// ---- CMessageReceiver -----------------------------------------------------------------------

CMessageReceiver::CMessageReceiver(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CMessageReceiver_ROOT>()),
      m_initialized(std::make_unique<CMessageReceiver_initialized>(*this, m_root.get()))
{
    m_root->setDefault(m_initialized.get());
    setRootState(m_root.get());
}

CMessageReceiver::~CMessageReceiver()
{
    m_forwarders.clear();
    setRootState(nullptr);
}

void CMessageReceiver::openPort(SPDI::ISerialProtokollMGR& link)
{
    m_port = link.openPort(kPortType, this);
}

void CMessageReceiver::closePort()
{
    SPDI::ISerialProtokollMGR::releasePort(m_port);
}

void CMessageReceiver::handleRequests()
{
    TCSI_ASSERT(m_port != nullptr);
    while (std::unique_ptr<BTI::ITypedReader> request = m_port->getNextMessage()) {
        handleRequest(*request);
    }
}

void CMessageReceiver::handleRequest(BTI::ITypedReader& request)
{
    std::string text;
    m_register = false;
    m_messageName.clear();
    if (!readText(request, text, getName()) || !readAttributes(*this, text, getName())) {
        return;
    }
    // A message of the class, only to learn its channel and its name; the factory traces a name
    // that nobody registered.
    std::unique_ptr<SERI::IComplexType> object =
        MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(m_messageName.c_str());
    auto* message = dynamic_cast<MSGI::IMessage*>(object.get());
    if (message == nullptr) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn,
                       "CMessageReceiver: request refused, no message class of the name ", m_messageName);
        return;
    }
    std::unique_ptr<CReceiver>& forwarder = m_forwarders[message->getName()];
    if (forwarder == nullptr) {
        forwarder = std::make_unique<CReceiver>(*this, message->getChannel(), message->getName());
    }
    forwarder->setRegistered(m_register);
}

void CMessageReceiver::forward(const std::string& text)
{
    if (m_port != nullptr) {
        sendText(*m_port, text, getName());
    }
}

CMessageReceiver::CReceiver* CMessageReceiver::findForwarder(const std::string& className) const
{
    auto found = m_forwarders.find(className);
    return found != m_forwarders.end() ? found->second.get() : nullptr;
}

void CMessageReceiver::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Register", m_register);
    SERI::addSimple(context, "MessageName", m_messageName);
}

void CMessageReceiver::onReceivedEvent()
{
    // Cleared before the port is drained: a request that comes after the last one taken queues
    // the next event.
    m_receivedQueued.store(false);
    handleRequests();
}

void CMessageReceiver::onConnectionFailed()
{
    postOnce<evMGCReceiverSerialProtokollConnectionFailed>(*this, m_failedQueued);
}

void CMessageReceiver::onConnectionLost()
{
    postOnce<evMGCReceiverSerialProtokollConnectionFailed>(*this, m_failedQueued);
}

void CMessageReceiver::onReceived()
{
    postOnce<evMGCReceiverSerialProtokollReceived>(*this, m_receivedQueued);
}

void CMessageReceiver::onSent()
{
    postOnce<evMGCReceiverSerialProtokollSent>(*this, m_sentQueued);
}

} // namespace MGC
