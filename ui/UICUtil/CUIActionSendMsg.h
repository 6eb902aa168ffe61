#pragma once
// Sends a typed message named by its class name, its attributes given as an XMLENV body (the
// screens' "sendMsg" cells). The message is made and read on the first trigger that finds the
// class and reads the text, then kept and sent again, with the same values, on every later
// trigger. An unknown class name, or a text that does not read, is traced as an Error on each
// trigger and sends nothing; the process goes on.
// Life: counted (the widgets that bind it). Thread: a framework thread (the UI thread).
#include "messaging/MSGI/IMsgSender.h"
#include "ui/UICI/IUIAction.h"

#include <string>

namespace MSGI {
class IMessage;
}

namespace UICUtil {

class CUIActionSendMsg : public UICI::IUIAction {
public:
    // Sends a message to every receiver of its channel.
    class CSender : public MSGI::IMsgSender {
    public:
        explicit CSender(MSGI::IMsgChannel* channel) : MSGI::IMsgSender(channel) {}
        // True when a receiver took the message.
        bool send(MSGI::IMessage* message);
    };

    // The body is kept wrapped as "<OBJECT>" + body + "</OBJECT>"; nothing is looked up yet.
    CUIActionSendMsg(const std::string& className, const std::string& body);
    // Lets go of the sender and the message, if they were made.
    ~CUIActionSendMsg() override;

    void execute(float argument) override;

    const std::string& getClassName() const { return m_className; }
    const std::string& getMessageText() const { return m_messageText; }
    // The kept message; null until a trigger has made and read it.
    MSGI::IMessage* getMessage() const { return m_message; }

private:
    // Makes the message and reads the text into it; false (traced) when either fails.
    bool makeMessage();

    std::string m_className;
    std::string m_messageText;
    CSender* m_sender = nullptr;
    MSGI::IMessage* m_message = nullptr;
};

} // namespace UICUtil
