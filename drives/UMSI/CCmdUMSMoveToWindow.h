#pragma once
// Script command: sends a move order ("WindowName", "SoftStop", "Direction", "Rotations",
// "Speed") and succeeds when the drive reports the move ended (State 0), fails on State -1 or
// when "TimeoutMs" runs out (0 stands for 10 ms, a negative value waits without limit). An unknown
// window fails it at once. Thread: the session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/UMSI/UmsiCmdSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UMSI {

class CCmdUMSMoveToWindow : public CMDI::ICmd, public CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender {
public:
    static constexpr const char* kClassName = "CCmdUMSMoveToWindow";
    static void registerClass();

    // Forwards the answers' Id and State to its command.
    class CMoveToWindowReceiver : public CMsgUMSResult::CMsgUMSResultReceiver {
    public:
        explicit CMoveToWindowReceiver(CCmdUMSMoveToWindow& command) : m_command(command) {}
        void onMsgUMSResult(CMsgUMSResult* message) override;

    private:
        CCmdUMSMoveToWindow& m_command;
    };

    CCmdUMSMoveToWindow();
    ~CCmdUMSMoveToWindow() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::int32_t getTimeoutMs() const { return m_order.timeoutMs; }

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void onResult(std::int32_t id, std::int32_t state);

    MoveOrderAttributes m_order;
    std::uint32_t m_moveId = 0;
    // Made on the session's thread by the first run.
    std::unique_ptr<CMoveToWindowReceiver> m_receiver;
};

} // namespace UMSI
