#pragma once
// Sends the message that the script gives as "Message" (an element whose TYPE is the message's
// class name and whose children are its attributes, which may be bound to session variables) to
// every receiver of the class's channel. Each run sends a copy of the message with the values of
// that run, so that a later run never changes a message still on its way. When no receiver takes
// it, the command traces "No Receiver for: <class>" as a Warning and fails; a script can catch
// that. A class that the message factory does not know makes the script fail to load.
// Thread: as every command; the sender is made at initialisation.
#include "commands/CMDI/core/ICmd.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgSender.h"

#include <memory>

namespace CMDI {

class CCmdMsg : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdMsg";
    static void registerClass();

    // The sender on the channel of the command's message.
    class CSender : public MSGI::IMsgSender {
    public:
        explicit CSender(MSGI::IMsgChannel* channel) : MSGI::IMsgSender(channel) {}
    };

    CCmdMsg();
    ~CCmdMsg() override;

    const char* getName() const override { return kClassName; }
    // "Message": a message, made by class name outside the message pools.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onInit() override;
    void doExecute() override;

private:
    MMU::CRcPtr<MSGI::IMessage> m_message;
    std::unique_ptr<CSender> m_sender;
};

} // namespace CMDI
