#include "commands/CMDI/messages/CCmdMsg.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/messages/MessageCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"

#include <string>

namespace CMDI {

void CCmdMsg::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdMsg>);
}

CCmdMsg::CCmdMsg() = default;

CCmdMsg::~CCmdMsg() = default;

void CCmdMsg::serialize(SERI::ISerContext& context)
{
    addMessageAttribute(context, m_message);
}

void CCmdMsg::onInit()
{
    if (!m_message.isNull() && m_sender == nullptr) {
        m_sender = std::make_unique<CSender>(m_message->getChannel());
    }
}

void CCmdMsg::doExecute()
{
    if (m_message.isNull() || m_sender == nullptr) {
        notifyFailed("No Sender or Message!");
        return;
    }
    // The copy carries the values of this run (the bound variables are in the message already).
    MSGI::IMessage* copy = copyMessage(*m_message);
    if (copy == nullptr) {
        notifyFailed("No Sender or Message!");
        return;
    }
    bool delivered = false;
    m_sender->send(copy, 0, &delivered);
    if (!delivered) {
        trace(std::string("No Receiver for: ") + m_message->getName(), TCSI::kTraceWarning);
        notifyFailed();
        return;
    }
    notifySuccessful();
}

} // namespace CMDI
