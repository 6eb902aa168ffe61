#pragma once
// Copies the last known state of the LED "LEDID" into the session variable "Variable" (1 on, 0 off
// or never reported) and succeeds. With "UpdatePermanently" it goes on copying every later state of
// that LED into the variable until the command is terminated.
// Thread: as every command; the receiver is made on the session's thread and the LED messages
// arrive there, where the variable is set.
#include "commands/CMDI/ICmd.h"
#include "io/KICI/CMsgKICActivateLED.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace KICI {

class CCmdKICLEDStateToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICLEDStateToVariable";
    static void registerClass();

    CCmdKICLEDStateToVariable();
    ~CCmdKICLEDStateToVariable() override;

    const char* getName() const override { return kClassName; }
    // "LEDID": long; "Variable": text; "UpdatePermanently": bool.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    // Hands the LED messages to the command; listed at the channel while the command updates.
    class CLEDStateReceiver : public CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
    public:
        explicit CLEDStateReceiver(CCmdKICLEDStateToVariable& command) : m_command(command) {}
        void onMsgKICActivateLED(CMsgKICActivateLED* message) override;

    private:
        CCmdKICLEDStateToVariable& m_command;
    };

    void onLEDState(std::int32_t ledId, bool activate);
    void setVariable(bool activate);

    std::int32_t m_ledId = -1;
    std::string m_variable;
    bool m_updatePermanently = false;
    // Set on the session's thread, cleared by terminate on the caller's.
    std::atomic<bool> m_updating{false};
    std::unique_ptr<CLEDStateReceiver> m_receiver;
};

} // namespace KICI
