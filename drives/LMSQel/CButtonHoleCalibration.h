#pragma once
// The buttonhole calibration, a service test: finds for each of the length sensor's channels the
// smallest sensitivity at which it still registers the fabric feed's movement (moving the feed Y
// back and forth and watching the counter), and stores both, corrected, as the calibrated
// sensitivities. Started and stopped by the bus message MsgSrcCommand, reported by
// MsgSrcResponse. Created by the length measurement manager on entering the service sub-mode
// "CalibrationButtonhole"; it ends itself when the mode is about to change, and the framework
// deletes it then. Thread: the length measurement manager's (the bus handler only queues).
#include "drives/FFYI/CMsgFFYCalibrate.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/COwedSetAnswers.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <memory>

class FwState;

namespace IOPI {
class IDigitalInput;
}

namespace LMSQel {

class CLMSQelConfiguration;
class CSensitivityAdjust;
template <class Owner>
class CButtonHoleCalibrationState;
class CButtonHoleCalibration_ROOT;
class CButtonHoleCalibration_running;

class CButtonHoleCalibration : public MSBI::CMsgHandler,
                               public TCSI::CObservableReactive,
                               public IOPI::IInterruptCB,
                               public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateSender,
                               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                               public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender,
                               public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender,
                               public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver,
                               public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver {
public:
    enum ECalibrationState : std::int32_t {
        eCS_InitSensitivity = 0,
        eCS_CoraseAdjustA = 1,
        eCS_FineAdjustA = 2,
        eCS_CoraseAdjustB = 3,
        eCS_FineAdjustB = 4,
    };
    static constexpr const char* kConditionSet = "LMS_ButtonHoleCalibration";
    static constexpr std::uint16_t kChannelAParameter = 191; // KVD_LMS_CHANNEL_A_SENSITIVITY
    static constexpr std::uint16_t kChannelBParameter = 192; // KVD_LMS_CHANNEL_B_SENSITIVITY
    // The framework's time-outs of the states, with their ids.
    static constexpr std::int32_t kFeedInitTimeoutId = 1, kFeedInitTimeoutMs = 1000;
    static constexpr std::int32_t kDelayTimeoutId = 2, kDelayTimeoutMs = 50;
    static constexpr std::int32_t kMoveTimeoutId = 3, kMoveTimeoutMs = 5000;
    static constexpr std::int32_t kFailedTimeoutId = 4, kFailedTimeoutMs = 1000;

    // Not the inherited constructor of a base: the most derived class builds FwReactive.
    explicit CButtonHoleCalibration(FwThread* thread);
    ~CButtonHoleCalibration() override;

    // Borrowed from the manager, which outlives the calibration's use of them.
    void setRelations(CLMSQelConfiguration* configuration, CSensitivityAdjust* sensitivity);
    // Starts the statechart (idle), joins the bus for MsgSrcCommand, loads the configuration and
    // takes the start values and the counter point. A failed load, a sensitivity without value or
    // a missing counter fails the mode entry through the token, with an Error trace.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Ends the calibration in whatever state it is: it leaves the bus and, once the bus has
    // answered, ends and is deleted by the framework. The token is released when the request
    // has been handled.
    void terminate(const SYMI::CConfirmationTokenPtr& token);

    // Bus handler.
    void dispatchMsg(const MSBI::IMsg& message) override;
    const char* getHandlerName() const override { return "CButtonHoleCalibration"; }
    void onMsgHandlerUnsubscribed(bool unsubscribed) override;
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    // The end of a feed move.
    void onInterrupt() override;
    void onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message) override;
    void onMsgFFYWorkFeedStateChanged(FFYI::CMsgFFYWorkFeedStateChanged* message) override;

    // The name of the active leaf ("idle", "calibrating", ...), for tests and traces.
    const char* getActiveStateName() const;
    ECalibrationState getCalibrationState() const { return m_calibrationState; }
    std::uint32_t getThresholdA() const { return m_thresholdA; }
    std::uint32_t getThresholdB() const { return m_thresholdB; }

private:
    using State = CButtonHoleCalibrationState<CButtonHoleCalibration>;
    friend class CButtonHoleCalibrationState<CButtonHoleCalibration>;
    friend class CButtonHoleCalibration_running;

    void post(FwEvent* event);
    void go(FwState* target);
    void schedule(std::int32_t id, std::int32_t delayMs);
    void unschedule(std::int32_t id);
    bool isTimeout(std::int32_t eventId, std::int32_t timeoutId) const;
    void respond(std::int32_t response);
    bool signalTest();
    bool evaluate();
    void enterCalibrationState(ECalibrationState state);
    void coarseStep(bool signal, std::uint32_t threshold, ECalibrationState fine, const char* channel);
    void failAboveLimit(std::uint32_t threshold, const char* channel);
    void requestFeedRange();
    void afterRunningStep();
    void storeResult();
    std::uint32_t corrected(std::uint32_t threshold, std::int32_t correction, const char* what);

    std::int32_t onRoot(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onStarted(std::int32_t eventId);
    std::int32_t onConditionsValid(std::int32_t eventId);
    std::int32_t onWaitForFFYInitialization(std::int32_t eventId);
    std::int32_t onCalibrating(std::int32_t eventId);
    std::int32_t onDelay(std::int32_t eventId);
    std::int32_t onRootCalibrating(std::int32_t eventId);
    std::int32_t onWaitForTerminate(std::int32_t eventId);
    void enterIdle();
    void enterStarted();
    void enterRunning();
    void enterWaitForFFYInitialization();
    void exitWaitForFFYInitialization();
    void enterCalibrating();
    void exitCalibrating();
    void enterDelay();
    void exitDelay();
    void enterDone();
    void enterFailed();
    void enterRootCalibrating();
    void exitRootCalibrating();

    bool m_done = false;
    bool m_failed = false;
    // The answers to the checks of the condition set that have not come yet: a cancelled start's
    // late answer must not decide the next start's check.
    CCVI::COwedSetAnswers m_owedAnswers;
    ECalibrationState m_calibrationState = eCS_InitSensitivity;
    bool m_direction = true;
    std::uint32_t m_thresholdA = 0;
    std::uint32_t m_thresholdB = 0;
    std::uint32_t m_sweepA = 0;
    std::uint32_t m_sweepB = 0;
    std::uint32_t m_lastCount = 0;
    std::int32_t m_maximumA = 0;
    std::int32_t m_maximumB = 0;
    std::uint32_t m_sweeps = 0;
    std::int32_t m_moveDistance = 0;
    std::int32_t m_feedRange = 0;
    PARI::ParameterPtr m_parameterA;
    PARI::ParameterPtr m_parameterB;
    CLMSQelConfiguration* m_configuration = nullptr;
    CSensitivityAdjust* m_sensitivity = nullptr;
    IOPI::IDigitalInput* m_counter = nullptr;

    std::unique_ptr<CButtonHoleCalibration_ROOT> m_root;
    std::unique_ptr<State> m_idle, m_started, m_conditionsValid;
    std::unique_ptr<CButtonHoleCalibration_running> m_running;
    std::unique_ptr<State> m_waitForFFYInitialization, m_calibrating, m_delay, m_doneState, m_failedState;
    std::unique_ptr<State> m_rootCalibrating, m_waitForTerminate;
};

} // namespace LMSQel
