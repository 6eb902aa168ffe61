#include "commands/CMDI/messages/CCmdReceiveMsg.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/messages/MessageCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdReceiveMsg::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdReceiveMsg>);
}

CCmdReceiveMsg::CCmdReceiveMsg() = default;

CCmdReceiveMsg::~CCmdReceiveMsg() = default;

void CCmdReceiveMsg::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    addMessageAttribute(context, m_message);
}

void CCmdReceiveMsg::doExecute()
{
    if (m_message.isNull()) {
        notifyFailed("No Message!");
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CReceiver>(*this, m_message->getChannel());
    }
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
    m_receiver->setEnabled(true);
}

void CCmdReceiveMsg::onMessageReceived(MSGI::IMessage& message)
{
    if (!isRunning()) {
        return;
    }
    if (attributeBytes(*m_message) != attributeBytes(message)) {
        return;
    }
    m_receiver->setEnabled(false);
    notifySuccessful();
}

void CCmdReceiveMsg::onTimeout()
{
    m_receiver->setEnabled(false);
    notifyFailed();
}

} // namespace CMDI
