#pragma once
// Checks that the key "KeyCode" is in the state "KeyPressed": at once when it is, else by waiting
// for the key message that puts it there. "TimeoutMs" 0 fails at once when the state differs;
// above 0 it limits the wait, which then fails; below 0 the command waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first wait and
// the key messages arrive there.
#include "commands/CMDI/core/ICmd.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"

#include <cstdint>
#include <memory>

namespace KICI {

class CCmdKICCheckKeyState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICCheckKeyState";
    static void registerClass();

    CCmdKICCheckKeyState();
    ~CCmdKICCheckKeyState() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "KeyCode": long; "KeyPressed": bool.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    // Hands the key messages of the command's code to the command.
    class CKeyStateReceiver : public CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
    public:
        explicit CKeyStateReceiver(CCmdKICCheckKeyState& command) : m_command(command) {}
        void onMsgKICKeyStateChanged(CMsgKICKeyStateChanged* message) override;

    private:
        CCmdKICCheckKeyState& m_command;
    };

    void onKeyState(std::int32_t keyCode, bool pressed);
    void stopWaiting();
    std::string stateText() const;

    std::int32_t m_timeoutMs = 0;
    std::int32_t m_keyCode = 0;
    bool m_keyPressed = false;
    std::unique_ptr<CKeyStateReceiver> m_receiver;
};

} // namespace KICI
