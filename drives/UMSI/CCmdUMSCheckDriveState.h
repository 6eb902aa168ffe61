#pragma once
// Succeeds when the main drive's state is "State" (1: a move under way, 0: at rest), at once or
// when the drive reports it. "TimeoutMs" 0 fails at once when it differs, a positive time bounds
// the wait, a negative one waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first wait.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSDriveState.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSCheckDriveState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckDriveState";
    static void registerClass();

    CCmdUMSCheckDriveState();
    ~CCmdUMSCheckDriveState() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "State": long.
    void serialize(SERI::ISerContext& context) override;

    // Hands the drive's states to the command.
    class CStateReceiver : public CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
    public:
        explicit CStateReceiver(CCmdUMSCheckDriveState& command) : m_command(command) {}
        void onMsgUMSDriveState(CMsgUMSDriveState* message) override;

    private:
        CCmdUMSCheckDriveState& m_command;
    };

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void onState(std::int32_t state);

    std::int32_t m_timeoutMs = 0;
    std::int32_t m_state = 0;
    std::unique_ptr<CStateReceiver> m_receiver;
};

} // namespace UMSI
