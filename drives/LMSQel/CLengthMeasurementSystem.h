#pragma once
// The length measurement's statechart: follows the main drive (measuring from just before a
// start until the stop delay after it has come to rest), reads the length sensor's counter each
// time the shaft passes the window "LMS_ReadPosition" and sends the change as
// CMsgLMSValueChanged. It also sets the channels' sensitivities when the sewing controller
// switches the measurement on or off and announces that as "KVD_LMS_REQUIRED".
// Thread: the length measurement manager's (handlers, timer and events). Owned by that manager.
#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>

namespace IOPI {
class IDigitalInput;
}

namespace LMSQel {

class CLengthMeasurementSystemMGR;
class CLMSQelConfiguration;
class CSensitivityAdjust;

class CLengthMeasurementSystem_ROOT;
class CLengthMeasurementSystem_Working;
class CLengthMeasurementSystem_Idle;
class CLengthMeasurementSystem_OnControl;
class CLengthMeasurementSystem_Measuring;
class CLengthMeasurementSystem_waitEnd;

// The statechart's local events, made on the stack and handed over while the causing message is
// handled.
class toLMSOnReadPosition_CLengthMeasurementSystem_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31000;
    toLMSOnReadPosition_CLengthMeasurementSystem_Event() : FwEvent(kId) {}
};
class toLmsDriveStarted_CLengthMeasurementSystem_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31001;
    toLmsDriveStarted_CLengthMeasurementSystem_Event() : FwEvent(kId) {}
};
class toLmsDriveStopped_CLengthMeasurementSystem_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31002;
    toLmsDriveStopped_CLengthMeasurementSystem_Event() : FwEvent(kId) {}
};
class toTimer_CLengthMeasurementSystem_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31003;
    toTimer_CLengthMeasurementSystem_Event() : FwEvent(kId) {}
};

class CLengthMeasurementSystem : public FwReactive,
                                 public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                 public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                                 public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                 public MSGI::CMsgTimer::CMsgTimerReceiver,
                                 public LMSI::CMsgLMSActivate::CMsgLMSActivateReceiver,
                                 public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender {
public:
    static constexpr const char* kReadPositionWindow = "LMS_ReadPosition";
    static constexpr const char* kCounterPoint = "diLmsAbCounter";
    static constexpr const char* kCounterPointOther = "diLmsCount";
    // "diLmsAbCounter", else "diLmsCount", as a digital input; null without an IO-point manager,
    // without either point or when the point is of another kind.
    static IOPI::IDigitalInput* findCounterPoint();
    static constexpr std::uint16_t kLengthControlModeParameter = 82; // SEW_LENGTH_CONTROL_MODE
    static constexpr std::uint16_t kLmsRequiredParameter = 372;      // KVD_LMS_REQUIRED
    static constexpr std::int32_t kMaxStopDelayMs = 60000;

    explicit CLengthMeasurementSystem(FwThread* thread);
    ~CLengthMeasurementSystem() override;

    // The manager's objects; they outlive the statechart.
    void setRelations(CLengthMeasurementSystemMGR* manager, CLMSQelConfiguration* configuration,
                      CSensitivityAdjust* sensitivity);

    bool startBehavior() override;
    // Starts the behaviour, reads the counter's start value and range, joins the drive's start
    // permission, applies the inactive sensitivities and watches "SEW_LENGTH_CONTROL_MODE".
    // A failed start or a missing counter fails the step through the token.
    virtual void doInitialize(const SYMI::CConfirmationTokenPtr& token);
    // Finds the counter point; false without an IO-point manager or a digital-input counter.
    virtual bool resolveRelations();

    // Calibrated sensitivities while active; otherwise shifted by "Offset9mmCorrection" and held
    // to 0 ... the outputs' maximum. Announces "KVD_LMS_REQUIRED" with the flag.
    void configureSensitivity(bool active);
    // The counter's change since the last read, wrapped into the counter's signed half range.
    std::int32_t readPosition();

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;
    void onMsgLMSActivate(LMSI::CMsgLMSActivate* message) override;

    bool isIdle() const;
    bool isMeasuring() const;
    bool isWaitingForEnd() const;
    bool isWindowRegistered() const { return m_windowRegistered; }

private:
    friend class CLengthMeasurementSystem_Idle;
    friend class CLengthMeasurementSystem_OnControl;
    friend class CLengthMeasurementSystem_Measuring;
    friend class CLengthMeasurementSystem_waitEnd;

    template <class Event>
    void raise();
    void sendDelta();

    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onOnControl(std::int32_t eventId);
    std::int32_t onMeasuring(std::int32_t eventId);
    std::int32_t onWaitEnd(std::int32_t eventId);
    void enterOnControl();
    void exitOnControl();
    void enterWaitEnd();

    std::int32_t m_counterModulus = 0;
    std::uint32_t m_halfModulus = 0;
    std::int32_t m_lastCount = 0;
    bool m_windowRegistered = false;
    CLMSQelConfiguration* m_configuration = nullptr;
    CSensitivityAdjust* m_sensitivity = nullptr;
    CLengthMeasurementSystemMGR* m_manager = nullptr;
    IOPI::IDigitalInput* m_counter = nullptr;

    std::unique_ptr<CLengthMeasurementSystem_ROOT> m_root;
    std::unique_ptr<CLengthMeasurementSystem_Working> m_working;
    std::unique_ptr<CLengthMeasurementSystem_Idle> m_idle;
    std::unique_ptr<CLengthMeasurementSystem_OnControl> m_onControl;
    std::unique_ptr<CLengthMeasurementSystem_Measuring> m_measuring;
    std::unique_ptr<CLengthMeasurementSystem_waitEnd> m_waitEnd;
};

} // namespace LMSQel
