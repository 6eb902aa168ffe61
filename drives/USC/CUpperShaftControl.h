#pragma once
// The common part of the working modes' upper-shaft controllers: the message endpoints towards the
// manual speed sensor, the main-shaft drive, the condition checks, the mode and the LEDs; the speed
// arithmetic and the move orders; the start and stop reports. Each outside stimulus reaches the
// mode controller's statechart through one virtual entry point; the base body of an entry point
// that a mode must handle is a fatal error. Thread: the owner thread that constructs it; nothing
// inside is locked.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "drives/MSSI/CMsgMSSToggleStopPosition.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/USCI/CMsgUSCState.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"
#include "machine/CCVI/COwedSetAnswers.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

class FwThread;

namespace PARI {
class CPublicParamSetPacker;
}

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
                           public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionReceiver,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                           public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender,
                           public CMDI::CCmdExecuter::ICmdExecuterCB,
                           public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                           public MSGI::CMsgTimer::CMsgTimerReceiver,
                           public USCI::CMsgUSCState::CMsgUSCStateSender,
                           public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    class CMachineStateObserver;

    // The parameters whose changes move the speed limit.
    static constexpr std::uint16_t kSewMaxSpeed = 1;           // SEW_MAX_SPEED
    static constexpr std::uint16_t kSewSpeedLimit = 307;       // SEW_SPEED_LIMIT
    static constexpr std::uint16_t kKvdSpeedLimit = 49;        // KVD_SPEED_LIMIT
    static constexpr std::uint16_t kEbySpeedLimit = 308;       // EBY_SPEED_LIMIT
    static constexpr std::uint16_t kPresserFootSpeedMax = 352; // KVD_PRESSER_FOOT_SPEED_MAX
    static constexpr std::uint16_t kNeedleStopIsUp = 39;       // SEW_NEEDLE_STOP_POSITION_IS_UP

    // Creates and loads the process-wide "USC" set with the first controller, loads the
    // configuration object "USC_UpperShaftControl", subscribes to the speed parameters, shows the
    // start-disabled LEDs and reports the condition item "False" unfulfilled.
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
    virtual void onDisableStart();
    virtual void onEnableStart();
    virtual void onEnterSubmode() {}
    virtual void onLeaveSubmode() {}
    virtual void onMSSAbort();
    virtual void onMSSChange();
    virtual void onMSSKickback() { confirmMSSStop(); }
    virtual void onMSSKickbackEnd() {}
    virtual void onMSSStart();
    virtual void onMSSStop();
    virtual void onMSSStopNozero();
    virtual void onPresserFootIsDown();
    virtual void onPresserFootIsUp();
    virtual void onScriptFailed() {}
    virtual void onScriptOk() {}
    virtual void onStartAccept();
    virtual void onStop();
    virtual void onTimerReceived();
    virtual void onUMSControlLost() {}
    virtual void onUMSResultSoftStop();
    virtual void onUMSResultStart();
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

    // Each script has an executer of its own, loaded once by the mode controller's constructor; a
    // script that does not load leaves no executer, and running it does nothing.
    void loadKickbackScript() { m_kickbackScript = loadScript("startupscripts.zip|_action_startkickback.xml"); }
    void loadResumeScript() { m_resumeScript = loadScript("startupscripts.zip|_action_resumeusc.xml"); }
    void loadStartScript() { m_startScript = loadScript("startupscripts.zip|_action_startusc.xml"); }
    void loadStopScript() { m_stopScript = loadScript("startupscripts.zip|_action_stopusc.xml"); }
    // Starts the loaded script; its outcome comes later as onScriptOk or onScriptFailed. False
    // when the script is not loaded (nothing runs and no outcome follows).
    bool runKickbackScript() { return runScript(m_kickbackScript); }
    bool runResumeScript() { return runScript(m_resumeScript); }
    bool runStartScript() { return runScript(m_startScript); }
    bool runStopScript() { return runScript(m_stopScript); }

    // The condition checks of the modes; each answer is owed until it comes (see
    // onMsgCCVConditionSetResult).
    void checkStartCondition();
    void checkKickbackCondition();
    void checkAndAssertRunCondition();
    void checkAndAssertKickbackCondition();
    void checkConditionSet(const std::string& name);
    void checkAndAssertConditionSet(const std::string& name);
    void ignoreRunCondition();
    void informStarted();
    void informStopped(bool softStop);
    void confirmMSSStop() { CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSState_Stop); }
    void confirmMSSStart() { CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSState_Start); }
    void confirmMSSStopNozero() { CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSState_StopNozero); }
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
    // An answer to one of this control's checks that a later check of it overtook is dropped;
    // others go to the entry points by their set's name.
    void onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;
    // The base ignores the toggle of the needle-stop position.
    void onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;
    void onCmdExecuterFailed() override { onScriptFailed(); }
    void onCmdExecuterSuccessful() override { onScriptOk(); }

    std::uint32_t getDriveSpeed() const { return m_driveSpeed; }
    std::uint32_t getSpeedLimit() const { return m_speedLimit; }
    std::int32_t getMoveId() const { return m_moveId; }
    std::uint32_t getMinMSSSpeed() const { return m_minMSSSpeed; }
    std::uint32_t getPosSpeed() const { return m_posSpeed; }
    std::uint32_t getFadingSpeed() const { return m_fadingSpeed; }
    const char* getStopWindow() const { return m_stopWindow; }

    // The process-wide "USC" set; null before the first controller.
    static PARI::CPublicParamSetPacker* getParameterSet();

protected:
    // Activates the sensor with its start/stop key enabled: every mode's start report.
    void activateMSSWithKey() { CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSOrder_ActivateWithKey); }
    // Asks for the opposite of the needle-stop parameter id (named name in the trace) as last
    // published; a Warning and no change when it is not published.
    void toggleNeedleStop(std::uint16_t id, const char* name);
    // Sends a move order and keeps its id as the current order.
    void moveTo(const std::string& window, bool softStop, std::int32_t direction, std::uint32_t rotations,
                std::uint32_t speed);
    // Whether SEW_NEEDLE_STOP_POSITION_IS_UP asks for the needle up: the "USC" set's temporary
    // value, falling through to the lower layers; up when the set has no value.
    static bool isNeedleStopUp();
    // The temporary value (falling through) of a parameter as last published; false when it has
    // none.
    static bool publishedLong(std::uint16_t id, std::uint32_t& value);
    // Activates or deactivates one LED.
    void showLED(std::int32_t led, bool on) { CMsgKICActivateLEDSender::send(led, on); }
    // The start script's executer; null when it was not loaded.
    CMDI::CCmdExecuter* getStartScript() const { return m_startScript; }

    std::int32_t m_mssSetId = 0;
    std::int32_t m_mssState = MSSI::eMSSOrder_Deactivate;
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

private:
    // The configuration object "USC_UpperShaftControl": reads and writes the controller's four
    // configured values.
    class CConfiguration : public SERI::IComplexType {
    public:
        explicit CConfiguration(CUpperShaftControl& owner) : m_owner(owner) {}
        const char* getName() const override { return "USC_UpperShaftControl"; }
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    private:
        CUpperShaftControl& m_owner;
        std::uint16_t m_objectId = 1;
    };

    CMDI::CCmdExecuter* loadScript(const char* path);
    bool runScript(CMDI::CCmdExecuter* script);

    CConfiguration m_configuration{*this};
    // Owned: each is terminated (it then deletes itself) by the destructor.
    CMDI::CCmdExecuter* m_kickbackScript = nullptr;
    CMDI::CCmdExecuter* m_resumeScript = nullptr;
    CMDI::CCmdExecuter* m_startScript = nullptr;
    CMDI::CCmdExecuter* m_stopScript = nullptr;
    // The answers to the checks this control sent that have not come yet.
    CCVI::COwedSetAnswers m_owedAnswers;
};

// Turns the drive's results into one start report per start and one stop report per stop. Stepped
// at once on the owner thread by the drive-result handler; starts in stop.
class CUpperShaftControl::CMachineStateObserver : public FwReactive {
public:
    enum EEvent : std::int32_t {
        toRun_CMachineStateObserver_Event = 31000,
        toSoftStop_CMachineStateObserver_Event = 31001,
        toStop_CMachineStateObserver_Event = 31002,
    };
    // ROOT encloses the three.
    enum EState : std::int32_t { stop, softStop, run, ROOT };

    CMachineStateObserver(CUpperShaftControl* owner, FwThread* thread);

    // Processes the event now, on the calling (owner) thread.
    void step(EEvent event);
    EState getState() const { return m_chart.current(); }

private:
    using Chart = FWK::CTableStatechart<CMachineStateObserver, EState>;

    CUpperShaftControl* m_owner;
    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace USC
