#include "commands/CMDI/messages/CCmdReceiveMsgToVariable.h"

#include "commands/CMDI/messages/CAttributeToVariableStreamer.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/messages/MessageCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace CMDI {

void CCmdReceiveMsgToVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdReceiveMsgToVariable>);
}

CCmdReceiveMsgToVariable::CCmdReceiveMsgToVariable() = default;

CCmdReceiveMsgToVariable::~CCmdReceiveMsgToVariable() = default;

void CCmdReceiveMsgToVariable::serialize(SERI::ISerContext& context)
{
    addMessageAttribute(context, m_message);
}

void CCmdReceiveMsgToVariable::doExecute()
{
    if (getAliases().empty()) {
        notifyFailed("No ALIAS-Attributes defined for Message!");
        return;
    }
    if (m_receiver != nullptr) {
        notifySuccessful();
        return;
    }
    if (m_message.isNull()) {
        notifyFailed("No Message!");
        return;
    }
    m_receiver = std::make_unique<CReceiver>(*this, m_message->getChannel());
    m_receiver->setEnabled(true);
    notifySuccessful();
}

void CCmdReceiveMsgToVariable::onMessageReceived(MSGI::IMessage& message)
{
    if (m_message.isNull() || getAliases().empty()) {
        return;
    }
    // The own message takes the values that arrived; the bindings read them from its members.
    readAttributeBytes(attributeBytes(message), *m_message);
    CAttributeToVariableStreamer streamer(*this);
    for (const MMU::CGenericRcPtr<SERI::ISimpleAttribute>& binding : getAliases()) {
        if (!streamer.copy(*binding)) {
            trace(streamer.getErrorText(), TCSI::kTraceError);
        }
    }
}

} // namespace CMDI
