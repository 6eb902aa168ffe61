/*
 * Turns a class name and a text body into a message on demand and sends that same object on each
 * later trigger. A trigger makes the message first, then the sender, which needs the message's
 * channel, and then sends. A failed attempt leaves no message behind, so the next trigger starts
 * again from the class name.
 */
#include "ui/UICUtil/CUIActionSendMsg.h"

#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "ui/UICUtil/UICUtilTrace.h"

namespace UICUtil {

bool CUIActionSendMsg::CSender::send(MSGI::IMessage* message)
{
    bool delivered = false;
    MSGI::IMsgSender::send(message, 0, &delivered);
    return delivered;
}

CUIActionSendMsg::CUIActionSendMsg(const std::string& className, const std::string& body)
    : m_className(className), m_messageText("<OBJECT>" + body + "</OBJECT>")
{
}

CUIActionSendMsg::~CUIActionSendMsg()
{
    delete m_sender;
    if (m_message != nullptr) {
        m_message->release();
    }
}

bool CUIActionSendMsg::makeMessage()
{
    const MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::getInstance()->getCreator(m_className);
    if (creator == nullptr) {
        g_trace.line(TCSI::kTraceError, "Unknown MsgName: " + m_className);
        return false;
    }
    // Kept by the action for as long as it lives: outside the message pools.
    m_message = creator(false);
    // The action's own reference, given back by the failure path below or by the destructor.
    m_message->addRef();
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(m_messageText.data(), static_cast<std::int32_t>(m_messageText.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    if (!input.isGood()) {
        g_trace.line(TCSI::kTraceError, "Failed to load MsgContent: " + m_messageText);
        // Released and set to null, because execute takes a non-null message as one already read.
        m_message->release();
        m_message = nullptr;
        return false;
    }
    m_message->readFrom(input);
    return true;
}

void CUIActionSendMsg::execute(float)
{
    if (m_message == nullptr && !makeMessage()) {
        return;
    }
    if (m_sender == nullptr) {
        m_sender = new CSender(m_message->getChannel());
    }
    m_sender->send(m_message);
}

} // namespace UICUtil
