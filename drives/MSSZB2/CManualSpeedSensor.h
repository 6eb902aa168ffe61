#pragma once
// The manual speed sensor: turns the operator's run inputs (the foot control with its connect
// contact, the start/stop and kickback keys, the speed slider) into start, change, stop, kickback
// and abort requests (CMsgMSSSet) for the upper-shaft control, and follows the control's answers
// and orders (CMsgMSSResult), which activate and deactivate it. Its five observers watch the inputs
// and hand it clean events; it is their owner and also the configuration object
// "MSS_ManualSpeedSensor".
// Thread: the "MSS" manager's; the statechart, the observers, their pollers, the receivers and both
// kinds of timer run there, so nothing is locked. Owned by the manager.
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "serialisation/SERI/IComplexType.h"
#include "ui/UICI/CMsgUICMessageBoxClose.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwThread;

namespace PARI {
class CPublicParamSetPacker;
}

namespace MSSZB2 {

class CManualSpeedSensor : public FwReactive,
                           public MSSI::CMsgMSSSet::CMsgMSSSetSender,
                           public MSSI::CMsgMSSResult::CMsgMSSResultReceiver,
                           public SERI::IComplexType,
                           public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
                           public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender,
                           public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    class CFootControlConnectObserver;
    class CFootControlSensorObserver;
    class CStartStopSensorObserver;
    class CVFMObserver;
    class CChangeNeedleStopPosition;

    static constexpr const char* kClassName = "MSS_ManualSpeedSensor";
    static constexpr const char* kCalibrationSetName = "SRC_CALIBRATION_SSU";
    static constexpr const char* kBoxText = "Footcontrol connected";
    // The heel kick must last this long before it asks for a kickback.
    static constexpr std::uint32_t kKickbackDelayMs = 150;

    // Local events of the statechart, taken at once by the call that makes them.
    enum EEvent : std::int32_t {
        toMSSButtonPress_CManualSpeedSensor_Event = 31000,
        toMSSButtonRelease_CManualSpeedSensor_Event = 31001,
        toMSSKickbackButton_CManualSpeedSensor_Event = 31002,
        toMSSKickbackButtonRelease_CManualSpeedSensor_Event = 31003,
        toMSSResultAbort_CManualSpeedSensor_Event = 31004,
        toMSSResultStart_CManualSpeedSensor_Event = 31005,
        toMSSResultStop_CManualSpeedSensor_Event = 31006,
        toMSSResultStopNozero_CManualSpeedSensor_Event = 31007,
        toMSSSliderChange_CManualSpeedSensor_Event = 31008,
        toMSSStart_CManualSpeedSensor_Event = 31009,
        toMSSStop_CManualSpeedSensor_Event = 31010,
        toMSS_FC_Connect_CManualSpeedSensor_Event = 31011,
        toMSS_FC_Disconnect_CManualSpeedSensor_Event = 31012,
        toMSS_FC_Forward_CManualSpeedSensor_Event = 31013,
        toMSS_FC_Inactive_CManualSpeedSensor_Event = 31014,
        toMSS_FC_Kickback_CManualSpeedSensor_Event = 31015,
        toMSS_FC_Undefined_CManualSpeedSensor_Event = 31017,
        toTimeOut_CManualSpeedSensor_Event = 31018,
    };

    // The states (see the tables in the .cpp); composite ones are never the current state.
    enum EState : std::int32_t {
        ROOT,
        inactive,
        active,
        start,
        waitStopConnect,
        footControlDisconnected,
        footControlDisconnected_waitStop,
        runDisconnect,
        stop,
        buttonPressed,
        kickback,
        moving,
        run,
        waitStop,
        footControlConnected,
        waitNullpass,
        waitConnect,
        runConnect,
        runConnect_stop,
        idle,
        waitKickback,
        runConnect_moving,
        moving_run,
        moving_waitStop,
        waitStopFC,
        testInactive,
        in,
        waitInactive,
        runConnect_kickback,
        buttonPressedNoFunction,
        runConnect_buttonPressed,
        kStateCount
    };

    // The framework time-outs of buttonPressed and waitConnect.
    static constexpr std::int32_t kButtonTimeoutId = 1;
    static constexpr std::int32_t kConnectTimeoutId = 2;

    // thread: the manager's, on which the sensor is built (not the framework's main thread).
    explicit CManualSpeedSensor(FwThread* thread);
    // The observers first (their pollers must be deinitialised or never started), then the rest.
    ~CManualSpeedSensor() override;

    // Makes the six observers on the sensor's thread.
    void createObservers();
    // Loads SRC_CALIBRATION_SSU, the pedal observer's configuration and "MSS_ManualSpeedSensor",
    // and hands the inputs' names and the times to the observers. False, with an Error trace, when
    // an input is missing or of another kind, the pedal's thresholds do not rise, or the speed's
    // divisor would be 0 or overflow: the step fails instead of stopping the process later.
    bool readConfiguration();
    // Prepares the three pollers with the token, starts the statechart (in inactive) and the
    // needle-stop toggle, and hands the calibration set to the slider observer.
    virtual void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Ends the three pollers for good; the token is confirmed once each has stopped.
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);
    // Fatal on the framework's main thread.
    bool startBehavior() override;

    // From the observers and the receivers (the sensor's thread).
    void onFootControlConnected(bool connected);
    void onFootControlValue(std::uint32_t value, std::int32_t range);
    void onSliderValue(std::uint32_t value);
    void onVirtualFunction(int code);
    void onMsgMSSResult(MSSI::CMsgMSSResult* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    // "IOPointFCConnect", "IOPointFootControl", "WaitButtonStartMs", "WaitButtonStartEmbMs",
    // "WaitInactiveMs", "PollingRateMs", "WaitToggleStopMs", all mandatory.
    void serialize(SERI::ISerContext& context) override;
    const char* getName() const override { return kClassName; }
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The speed in percent of the pedal and slider positions (unsigned 32-bit, not clamped).
    std::uint32_t computeSpeed() const;

    // The active leaf; ROOT before the statechart is started.
    EState getState() const { return m_chart.current(); }
    static const char* getStateName(EState state);
    // Whether the state is active (a composite one: one of its substates).
    bool isIn(EState state) const { return m_chart.state(state)->isActive(); }
    std::uint32_t getSpeedValue() const { return m_speedValue; }
    std::uint32_t getFootControlValue() const { return m_footControlValue; }
    bool isButtonStartEnabled() const { return m_buttonStartEnabled; }
    CFootControlSensorObserver* getFootControlObserver() const { return m_footControlObserver.get(); }
    CChangeNeedleStopPosition* getNeedleStopToggle() const { return m_needleStopToggle.get(); }
    CVFMObserver* getStartStopKeyObserver() const { return m_startStopKeyObserver.get(); }
    CVFMObserver* getKickbackKeyObserver() const { return m_kickbackKeyObserver.get(); }

private:
    using Chart = FWK::CTableStatechart<CManualSpeedSensor, EState>;

    // Every state's entry begins with it: "enter <state>" at Info.
    void traceEntry(EState state) const;
    template <EState Entered>
    static void entered(CManualSpeedSensor& sensor)
    {
        sensor.traceEntry(Entered);
    }

    void sendStop();
    void sendStart(bool byKey);
    void sendStartByKey() { sendStart(true); }
    void sendStartByPedal() { sendStart(false); }
    void sendSpeedChange();
    void sendKickback(bool pressed);
    void sendKickbackPressed() { sendKickback(true); }
    void sendKickbackReleased() { sendKickback(false); }
    void sendAbort();
    void setPedalToRangeMax();
    void startKickbackDelay() { startOneShot(kKickbackDelayMs); }
    // The start/stop key's start beside a foot control runs at the slider's speed alone.
    void startFromKeyBesidePedal()
    {
        setPedalToRangeMax();
        sendStart(true);
    }
    void startKeyHold();
    void startOneShot(std::uint32_t ms);
    void stopOneShot();
    std::uint32_t keyHoldMs() const;
    void activateObservers();
    void deactivateObservers();

    std::uint32_t m_footControlValue = 0;
    std::int32_t m_lastSetSerial = 0;
    std::int32_t m_footControlRange = 0;
    std::uint32_t m_speedValue = 0;
    std::uint32_t m_sliderValue = 0;
    std::int32_t m_lastResultState = 0;
    std::string m_ioPointFCConnect;
    std::string m_ioPointFootControl;
    std::int32_t m_messageBoxId = 0;
    std::uint16_t m_objectId = 1;
    std::uint32_t m_pollingRateMs = 200;
    bool m_buttonStartEnabled = false;
    std::uint32_t m_waitButtonStartEmbMs = 200;
    std::uint32_t m_waitButtonStartMs = 2000;
    std::uint32_t m_waitInactiveMs = 500;
    std::uint32_t m_waitToggleStopMs = 2000;

    std::unique_ptr<CChangeNeedleStopPosition> m_needleStopToggle;
    std::unique_ptr<CFootControlConnectObserver> m_connectObserver;
    std::unique_ptr<CFootControlSensorObserver> m_footControlObserver;
    std::unique_ptr<CVFMObserver> m_kickbackKeyObserver;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_calibrationSet;
    std::unique_ptr<CVFMObserver> m_startStopKeyObserver;
    std::unique_ptr<CStartStopSensorObserver> m_sliderObserver;

    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace MSSZB2
