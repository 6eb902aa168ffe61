#pragma once
// Owns the machine's run mode and sub-mode and is the system's mode master. Every request to
// change the mode (the bus client, the mode messages, the start-up investigation) becomes an event
// of its statechart. It refuses requests while a lock is pending, while a change is in progress or
// while the main motor runs; otherwise it asks the main drive to block its start, hands the change
// to the system manager and announces the new mode with CMsgMACSystemModeChanged. It keeps the
// previous modes for "back" requests, follows the stitch-regulator foot and carries out the
// termination. Thread: the machine controller's (made there, since its receivers run on the thread
// that made them). Owned by the machine-controller manager.
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/MAC/CModeChangeRestrictor.h"
#include "machine/MAC/CPreviousModeStack.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "machine/MACI/IMachineController.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SYMI {
class IChangeRunModeCB;
}

namespace MAC {

class CModeControllerStates;

class CModeController
    : public MACI::IMachineController,
      public TCSI::CObservableReactive,
      public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
      public MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver,
      public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver,
      public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver,
      public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kFootInstalledId = 248; // ZRL_PRESSER_FOOT_INSTALLED
    static constexpr std::uint16_t kWelcomeTextId = 259;   // KVD_WELCOME_TEXT

    // A missing thread is a programming error (assertion).
    explicit CModeController(FwThread* thread);
    ~CModeController() override;

    // Loads the white list of mode changes (read-configuration phase).
    void readConfiguration();
    // Registers as the system's mode master and starts the statechart; a statechart that does not
    // start fails the token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);

    // IMachineController; see the class comment. An unlock with no lock pending is ignored with a
    // Warning.
    void allowChangeRunMode(bool allowed) override;
    void enterEmbroideryMode() override;
    void enterPreviousMode() override;
    void enterPreviousRunMode() override;
    void enterProductionTestMode(std::int32_t subMode) override;
    void enterServiceMode(std::int32_t subMode) override;
    void enterSetupMode(std::int32_t subMode) override;
    void enterSewingMode() override;
    void enterStitchRegulatorMode(std::int32_t subMode) override;
    void enterUICalibrationMode() override;
    void terminateSystem() override;

    // Refused with CMsgMACRequestedSystemModeNotSet while a lock is pending, and with an Error
    // naming the source (the message or operation that asked) when either code names no mode;
    // else queued.
    void requestRunMode(std::int32_t runMode, std::int32_t subMode, const char* source = "requestRunMode");
    // The start-up investigation's choice; a pending lock is a programming error (assertion).
    void requestInitialRunMode(std::int32_t runMode, std::int32_t subMode);
    // The system manager has completed the change asked for (the run-mode callback).
    void onSystemManagerDone();
    // The run-mode callback handed to the system manager with every change (null clears it).
    void setRunModeCallback(SYMI::IChangeRunModeCB* callback) { m_runModeCallback = callback; }

    void onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* message) override;
    void onMsgMACChangeToPreviousSystemMode(MACI::CMsgMACChangeToPreviousSystemMode* message) override;
    void onMsgMACLockSystemMode(MACI::CMsgMACLockSystemMode* message) override;
    void
    onMsgMACUnlockAndChangeToPreviousSystemMode(MACI::CMsgMACUnlockAndChangeToPreviousSystemMode* message) override;
    // Idle: the start is blocked; busy: the motor runs; any other State is refused (Error trace).
    void onMsgUMSDisableStartResult(UMSI::CMsgUMSDisableStartResult* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // For tests and the monitor.
    Mode getCurrentMode() const { return m_current; }
    std::int32_t getLockCount() const { return m_lockCount; }
    const CPreviousModeStack& getPreviousModes() const { return m_stack; }
    const CModeChangeRestrictor& getRestrictor() const { return m_restrictor; }
    // The name of the active leaf state ("InMode", ...); "" before the start.
    const char* getStateName() const;

protected:
    // The system manager's side; tests replace it.
    virtual void registerAtSystemManager(SYMI::IChangeRunModeCB* callback);
    virtual void askSystemManagerForMode(std::int32_t runMode, std::int32_t subMode, SYMI::IChangeRunModeCB* callback);
    virtual void askSystemManagerToTerminate();

private:
    friend class CModeControllerStates;

    void post(FwEvent* event);
    void refuse(std::int32_t runMode, std::int32_t subMode);
    void refuse(const Mode& mode) { refuse(mode.runMode, mode.subMode); }
    void announce(const Mode& mode);
    void footCheck();
    void switching();
    void restrictMainDrive();
    void enterInMode();
    Mode previousRunMode();
    void refusedByMainDrive();

    std::int32_t onSetInitialMode(std::int32_t eventId);
    std::int32_t onWait(std::int32_t eventId);
    std::int32_t onChageToUICalibration(std::int32_t eventId);
    std::int32_t onInMode(std::int32_t eventId);
    std::int32_t refuseDuringChange(std::int32_t eventId, const char* previousMode, const char* previousRunMode);
    std::int32_t onOkForModeChange(std::int32_t eventId);
    std::int32_t onChangingMode(std::int32_t eventId);
    std::int32_t onOkForTermination(std::int32_t eventId);
    void enterTerminate();

    Mode m_current;
    Mode m_saved;
    std::int32_t m_lockCount = 0;
    bool m_backward = false;
    SYMI::IChangeRunModeCB* m_runModeCallback = nullptr;
    CPreviousModeStack m_stack;
    CModeChangeRestrictor m_restrictor;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender m_modeChanged;
    MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender m_notSet;
    UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender m_disableStart;
    std::unique_ptr<CModeControllerStates> m_states;
};

} // namespace MAC
