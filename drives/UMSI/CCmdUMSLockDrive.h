#pragma once
// Refuses every start of the main drive, waits until the drive is at rest, runs its
// "NestedCommands" and then withdraws the refusal, ending with their result. "TimeoutMs" (1 unless
// given) bounds the wait for rest when the drive reports a move under way: 0 fails at once,
// negative waits without limit; at its end the refusal is withdrawn and the command fails. Without
// nested commands the drive stays locked until the command is terminated.
// Thread: as every command; the receivers are made on the session's thread at the first run.
#include "commands/CMDI/core/ICmdParent.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "drives/UMSI/CMsgUMSDriveState.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSLockDrive : public CMDI::ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdUMSLockDrive";
    static void registerClass();

    CCmdUMSLockDrive();
    // Withdraws a refusal still in force.
    ~CCmdUMSLockDrive() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "NestedCommands": a nested command, may be absent.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

    // Hands the drive's answers and states to the command.
    class CDriveReceiver : public CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
                           public CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
    public:
        explicit CDriveReceiver(CCmdUMSLockDrive& command) : m_command(command) {}
        void onMsgUMSDisableStartResult(CMsgUMSDisableStartResult* message) override;
        void onMsgUMSDriveState(CMsgUMSDriveState* message) override;

    private:
        CCmdUMSLockDrive& m_command;
    };

protected:
    void doExecute() override;
    // Ends only the wait for rest (see NOTE 1 in the .cpp).
    void onTimeout() override;
    // Terminates the nested commands and withdraws the refusal.
    void onTerminate() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;

private:
    void onLockAnswer(std::int32_t state, std::int32_t id);
    void onDriveState(std::int32_t state);
    void runNested();
    void unlock();

    std::int32_t m_timeoutMs = 1;
    std::unique_ptr<CMDI::ICmd> m_nested;
    std::unique_ptr<CDriveReceiver> m_receiver;
    CMsgUMSDisableStart::CMsgUMSDisableStartSender m_lock;
    // The serial number of the last refusal or withdrawal sent.
    std::int32_t m_lockRequestId = 0;
    bool m_locked = false;
    bool m_waitingForRest = false;
    bool m_nestedStarted = false;
};

} // namespace UMSI
