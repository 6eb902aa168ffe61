#pragma once
// Holds a lock against mode changes while its "NestedCommands" run. Without "BackToPreviousMode"
// (default false) it removes the lock when they end and ends with their result; with it, it asks
// to remove the lock and go back to the previous mode in one request, and ends as the unlock-and-
// back command does (success on the next announced mode, failure on the refusal (8, 156)). Without
// nested commands it fails and sends nothing. Thread: as every command; the mode receiver is made
// on the session's thread when it is first needed.
#include "commands/CMDI/core/ICmdParent.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"

#include <cstdint>
#include <memory>

namespace MACI {

class CCmdMACLockSystemMode : public CMDI::ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdMACLockSystemMode";
    static void registerClass();

    CCmdMACLockSystemMode();
    ~CCmdMACLockSystemMode() override;

    const char* getName() const override { return kClassName; }
    // "BackToPreviousMode": bool, default false; "NestedCommands": a nested command.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

    // Hands the mode controller's answers to the command.
    class CModeReceiver : public CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
                          public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(CCmdMACLockSystemMode* command);
        void onMsgMACRequestedSystemModeNotSet(CMsgMACRequestedSystemModeNotSet* message) override;
        void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override;

    private:
        CCmdMACLockSystemMode* m_command;
    };

protected:
    void doExecute() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;

private:
    void nestedEnded(bool successful);
    void onRefused(std::int32_t runMode, std::int32_t subMode);
    void onModeChanged();

    bool m_backToPreviousMode = false;
    // Set while the unlock-and-back request waits for its answer.
    bool m_goingBack = false;
    std::unique_ptr<CMDI::ICmd> m_nested;
    std::unique_ptr<CModeReceiver> m_receiver;
    CMsgMACLockSystemMode::CMsgMACLockSystemModeSender m_lock;
    CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender m_unlockAndBack;
};

} // namespace MACI
