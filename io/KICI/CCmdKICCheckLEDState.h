#pragma once
// Checks that the LED "LEDID" is in the state "Activated": at once when its last known state is
// that, else by waiting for the LED message that puts it there. With "LEDID" -1 it waits for the
// next LED message of any LED and state. "TimeoutMs" 0 fails at once instead of waiting; above 0 it
// limits the wait, which then fails; below 0 the command waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first wait and
// the LED messages arrive there.
#include "commands/CMDI/ICmd.h"
#include "io/KICI/CMsgKICActivateLED.h"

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

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    // Hands the LED messages to the command while it waits; listed at the channel only then.
    class CLEDStateReceiver : public CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
    public:
        explicit CLEDStateReceiver(CCmdKICCheckLEDState& command) : m_command(command) {}
        void onMsgKICActivateLED(CMsgKICActivateLED* message) override;

    private:
        CCmdKICCheckLEDState& m_command;
    };

    void onLEDState(std::int32_t ledId, bool activate);
    bool lastStateMatches() const;
    void stopWaiting();
    std::string stateText() const;

    std::int32_t m_timeoutMs = 0;
    std::int32_t m_ledId = 0;
    bool m_activated = false;
    std::unique_ptr<CLEDStateReceiver> m_receiver;
};

} // namespace KICI
