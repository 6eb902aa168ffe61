#pragma once
// Waits until a message equal to the one the script gives as "Message" arrives on the class's
// channel: equal in every attribute value (their binary form), the attributes the script left out
// holding the class's defaults, and the script's may be bound to session variables. Only messages
// that arrive while the command runs count. "TimeoutMs" above 0 limits the wait, which then ends
// as a failure; 0 or less waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first run and
// the messages arrive there.
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmd.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"

#include <cstdint>
#include <memory>

namespace CMDI {

class CCmdReceiveMsg : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdReceiveMsg";
    static void registerClass();

    class CReceiver : public CMessageReceiverOf<CCmdReceiveMsg> {
    public:
        using CMessageReceiverOf::CMessageReceiverOf;
    };

    CCmdReceiveMsg();
    ~CCmdReceiveMsg() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "Message": a message, made by class name outside the pools.
    void serialize(SERI::ISerContext& context) override;

    // A message of the class arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    std::int32_t m_timeoutMs = 0;
    MMU::CRcPtr<MSGI::IMessage> m_message;
    std::unique_ptr<CReceiver> m_receiver;
};

} // namespace CMDI
