#pragma once
// Checks that the LED "LEDID" is in the state "Activated": at once when its last known state is
// that, else by waiting for the LED message that puts it there. With "LEDID" -1 it waits for the
// next LED message of any LED and state. "TimeoutMs" 0 fails at once instead of waiting; above 0 it
// limits the wait, which then fails; below 0 the command waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first wait and
// the LED messages arrive there.
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KICI {

class CCmdKICCheckLEDState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICCheckLEDState";
    static constexpr std::int32_t kAnyLED = -1;
    static void registerClass();

    CCmdKICCheckLEDState();
    ~CCmdKICCheckLEDState() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "LEDID": long; "Activated": bool.
    void serialize(SERI::ISerContext& context) override;

    // An LED message arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    bool lastStateMatches() const;
    void stopWaiting();
    std::string stateText() const;

    std::int32_t m_timeoutMs = 0;
    std::int32_t m_ledId = 0;
    bool m_activated = false;
    // Listed at the LED channel while the command waits.
    std::unique_ptr<CMDI::CMessageReceiverOf<CCmdKICCheckLEDState>> m_receiver;
};

} // namespace KICI
