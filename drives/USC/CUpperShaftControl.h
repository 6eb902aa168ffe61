#pragma once
// The common part of the working modes' upper-shaft controllers: the message endpoints towards the
// manual speed sensor, the main-shaft drive, the condition checks, the mode and the LEDs; the speed
// arithmetic and the move orders; the start and stop reports. Each outside stimulus reaches the
// mode controller's statechart through one virtual entry point; the base body of an entry point
// that a mode must handle is a fatal error. Thread: the owner thread that constructs it; nothing
// inside is locked.
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/USCI/CMsgUSCState.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <cstdint>
#include <string>

class FwThread;

namespace USC {

class CCheckKickbackPosition;

// The position windows the controllers move to, configured in the drive's window table.
extern const char* const kNeedleStopTop;    // "USC_NeedleStopTop", needle up
extern const char* const kNeedleStopBottom; // "USC_NeedleStopBottom", needle down
extern const char* const kBigWindow;        // "USCT_BigWindow"
extern const char* const kKickbackWindow;   // "USC_Kickback"

class CUpperShaftControl : public USCI::IUpperShaftControl,
                           public MSSI::CMsgMSSSet::CMsgMSSSetReceiver,
                           public MSSI::CMsgMSSResult::CMsgMSSResultSender,
                           public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                           public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                           public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender,
                           public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
                           public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender,
                           public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver,
                           public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender,
                           public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender,
                           public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                           public USCI::CMsgUSCState::CMsgUSCStateSender,
                           public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    class CMachineStateObserver;

    // Shows the start-disabled LEDs and reports the condition item "False" unfulfilled.
    CUpperShaftControl();
    // Releases the drive's start if this controller holds it, deactivates the sensor and stops
    // asserting the run condition.
    ~CUpperShaftControl() override;

    void disableStart() override;
    void enableStart() override;
    void registerStartedCB(USCI::IUpperShaftControlCB* cb) override { m_startedCB = cb; }
    void registerStoppedCB(USCI::IUpperShaftControlCB* cb) override { m_stoppedCB = cb; }
    void unregisterStartedCB(USCI::IUpperShaftControlCB* cb) override;
    void unregisterStoppedCB(USCI::IUpperShaftControlCB* cb) override;
    void setMaxSpeed(std::uint32_t rpm) override;
    void setRunCondition(const std::string& name) override { m_runCondition = name; }
    void setStartCondition(const std::string& name) override { m_startCondition = name; }

    // Entry points of the mode statechart. Those the base answers with a fatal error must be
    // handled by every mode that can receive them.
    virtual void onKickbackWindow(bool inWindow);
    virtual void onChangeMaxSpeed();
    virtual void onConditionsFailed();
    virtual void onConditionsOk();
    virtual void onEnterSubmode() {}
    virtual void onLeaveSubmode() {}
    virtual void onMSSAbort();
    virtual void onMSSChange();
    virtual void onMSSKickback() { confirmMSSStop(); }
    virtual void onMSSKickbackEnd() {}
    virtual void onMSSStart();
    virtual void onMSSStop();
    virtual void onMSSStopNozero();
    virtual void onUMSControlLost() {}
    virtual void onUMSResultSoftStop();
    virtual void onUMSResultStop();

    // The speed at the sensor's position: MinMSSSpeed at 0 %, the mode's maximum at 100 %.
    virtual std::uint32_t getMSSSpeed();
    // The mode's speed ceiling.
    virtual std::uint32_t getMaxSpeed() = 0;
    // Applies a new speed limit; onChangeMaxSpeed when the running speed is now too high or the
    // limit no longer holds the sensor back.
    virtual void limitSpeed(std::uint32_t rpm);
    // The positioning move after a kickback: to the needle-up window when the shaft was last inside
    // the kickback window, else to the needle-down window. Only for modes that watch the window.
    virtual void moveToNeedleStopAfterKickback();
    // Activates the sensor.
    virtual void reportStartToMSS();
    // Runs forward at the sensor speed under the limit; rotations 0 runs on.
    virtual void runAtMSSSpeed(std::uint32_t rotations);
    // The slow move to the needle-up window.
    virtual void kickbackToNeedleTop();
    // The positioning move to the stop window; reselect takes the window from the needle-stop
    // parameter first.
    virtual void positionToStopWindow(bool reselect);
    // The positioning move to the big window; the next stop goes to the needle-up window.
    virtual void positionToBigWindow();

    void checkStartCondition();
    void checkKickbackCondition();
    void checkAndAssertRunCondition();
    void checkAndAssertKickbackCondition();
    void ignoreRunCondition();
    void informStarted();
    void informStopped(bool softStop);
    void confirmMSSStop() { CMsgMSSResultSender::send(m_mssSetId, 0); }
    void confirmMSSStart() { CMsgMSSResultSender::send(m_mssSetId, 1); }
    void confirmMSSStopNozero() { CMsgMSSResultSender::send(m_mssSetId, 8); }
    void showStartDisabled();
    void showStartEnabled();
    void showLED5();
    void switchLEDsOff();
    // Whether the last CMsgMSSSet delivered in the process had this State and Value.
    static bool isLastMSSSet(std::int32_t state, std::uint32_t value);
    // Whether that last State was a stop (0 or 8).
    static bool isMSSStopped();
    void getStartCondition(std::string& name) const { name = m_startCondition; }
    // Starts and stops watching the kickback window.
    void startKickbackObservation();
    void stopKickbackObservation();

    void onMsgMSSSet(MSSI::CMsgMSSSet* message) override;
    void onMsgUMSResult(UMSI::CMsgUMSResult* message) override;
    void onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;

    std::uint32_t getDriveSpeed() const { return m_driveSpeed; }
    std::uint32_t getSpeedLimit() const { return m_speedLimit; }
    std::int32_t getMoveId() const { return m_moveId; }

protected:
    // Sends a move order and keeps its id as the current order.
    void moveTo(const std::string& window, bool softStop, std::int32_t direction, std::uint32_t rotations,
                std::uint32_t speed);
    // Whether the needle-stop parameter asks for the needle up; the mode controllers that read the
    // parameter set override it.
    virtual bool isNeedleStopUp() { return true; }
    // Activates or deactivates one LED.
    void showLED(std::int32_t led, bool on) { CMsgKICActivateLEDSender::send(led, on); }

    std::int32_t m_mssSetId = 0;
    std::int32_t m_mssState = 5;
    std::uint32_t m_mssValue = 0;
    std::uint32_t m_driveSpeed = 0;
    std::int32_t m_moveId = 0;
    const char* m_stopWindow;
    std::string m_kickbackCondition = "USC_Kickback";
    std::uint32_t m_fadingSpeed = 60;
    std::uint32_t m_minMSSSpeed = 5;
    std::uint32_t m_requestedMaxSpeed = kNoSpeedLimit;
    std::uint32_t m_posSpeed = 25;
    std::uint32_t m_speedLimit = kNoSpeedLimit;
    std::int32_t m_waitStartMs = 0;
    std::string m_runCondition = "USC_Default";
    std::string m_startCondition = "USC_Default";
    bool m_startDisabled = false;
    // Created by the mode controllers that watch the kickback window; owned.
    CCheckKickbackPosition* m_kickbackCheck = nullptr;
    // Created by the mode controllers that report starts and stops through it; owned.
    CMachineStateObserver* m_machineStateObserver = nullptr;
    USCI::IUpperShaftControlCB* m_startedCB = nullptr;
    USCI::IUpperShaftControlCB* m_stoppedCB = nullptr;
};

// Turns the drive's results into one start report per start and one stop report per stop. Stepped
// at once on the owner thread by the drive-result handler.
class CUpperShaftControl::CMachineStateObserver : public FwReactive {
public:
    enum EEvent : std::int32_t {
        toRun_CMachineStateObserver_Event = 31000,
        toSoftStop_CMachineStateObserver_Event = 31001,
        toStop_CMachineStateObserver_Event = 31002,
    };
    enum EState { stop, softStop, run };

    CMachineStateObserver(CUpperShaftControl* owner, FwThread* thread);

    // Processes the event now, on the calling (owner) thread.
    void step(EEvent event);
    EState getState() const { return m_state; }

    std::int32_t dispatchToRoot(std::int32_t eventId) override;

private:
    CUpperShaftControl* m_owner;
    EState m_state = stop;
};

} // namespace USC
