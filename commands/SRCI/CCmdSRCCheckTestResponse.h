#pragma once
// Script command that waits for a state of the running service test: it succeeds at once when
// the last state sent (CMsgSRCTestResponse::getLastResponse) is "Response", else waits for a
// CMsgSRCTestResponse with that value. "TimeoutMs" 0 does not wait (the command fails), above 0
// limits the wait (the command then fails), below 0 waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first run and the
// messages arrive there. Owned by the script that holds it.
#include "commands/CMDI/flow/CCmdAwaitState.h"
#include "commands/CMDI/messages/CWaitingReceiver.h"

#include <cstdint>

namespace MSGI {
class IMessage;
}

namespace SRCI {

class CCmdSRCCheckTestResponse : public CMDI::CCmdAwaitState {
public:
    static constexpr const char* kClassName = "CCmdSRCCheckTestResponse";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdSRCCheckTestResponse();
    ~CCmdSRCCheckTestResponse() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs", then "Response"; whole numbers.
    void serialize(SERI::ISerContext& context) override;

    // A test state arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

protected:
    void startListening() override;
    void stopListening() override;
    bool holdsNow() const override;

private:
    class CReceiver;

    std::int32_t m_response;
    CMDI::CWaitingReceiver<CReceiver> m_receiver;
};

} // namespace SRCI
