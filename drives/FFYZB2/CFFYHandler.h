#pragma once
// The fabric feed Y axis: turns the set-points of the FFY messages (millimetres or steps) into
// stepper commands on "stFabricFeedY" that start in the main shaft's window "FFY_Enable" (or at
// once), calibrates the stepper, switches its current off and on, chooses ramp strategies, and
// reports every reached position with CMsgFFYWorkFeedStateChanged. The device origin follows the
// feed-dog balance (parameter 161 of the set "FFY"). For each announced range of set-points it
// asks the drive for a window long enough for the largest stroke, and its speed limit
// (CFFYMaxSpeed) slows the shaft for long stitches. It is its own configuration object
// ("FFYZB2_CFFYHandler"). Until it is configured set-points are ignored.
// Thread: the fabric feed Y's: its receivers, runner and commands run there. Owned by the fabric
// feed Y manager.
#include "drives/FFYI/CMsgFFYCalibrate.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYSetCurrent.h"
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYStepperStrategy.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/SYMI/RunModes.h"
#include "io/UHD/CStepperCmdRunner.h"
#include "io/UHD/StepperAxisConfig.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace IOPI {
class CStepperRampStrategyRoot;
class CStepperRampTraversingTimeCalculator;
class IDigitalOutput;
class IStepperRampStrategy;
}

namespace PARI {
class CPublicParamSetPacker;
}

namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdTriggerUMSRestricted;
}

namespace FFYZB2 {

class CFFYStepperAdjustment;

class CFFYHandler : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public SERI::IComplexType,
                    public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateReceiver,
                    public FFYI::CMsgFFYSetCurrent::CMsgFFYSetCurrentReceiver,
                    public FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver,
                    public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender,
                    public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsReceiver,
                    public FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmReceiver,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                    public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                    public FFYI::CMsgFFYStepperStrategy::CMsgFFYStepperStrategyReceiver {
public:
    class CFFYMaxSpeed;

    static constexpr const char* kClassName = "FFYZB2_CFFYHandler";
    static constexpr const char* kStepperName = "stFabricFeedY";
    static constexpr const char* kWindowName = "FFY_Enable";
    static constexpr const char* kProbeName = "doProbe1";
    static constexpr const char* kParameterSetName = "FFY";
    static constexpr std::uint16_t kBalanceParameter = 161; // SEW_FEED_DOG_BALANCE_ADJUSTMENT
    // Device steps per step of the feed-dog balance.
    static constexpr std::int32_t kStepsPerBalanceStep = 4;
    static constexpr std::int32_t kCalibrationButtonholeSubMode = SYMI::eCalibrationButtonhole;

    // thread: the fabric feed Y's, where the runner and its commands run.
    explicit CFFYHandler(FwThread* thread);
    ~CFFYHandler() override;

    // Loads the configuration object and the parameter set "FFY" through the persistence manager
    // and applies them; false when either cannot be loaded or a required strategy is missing.
    bool readConfiguration();
    // Applies a configuration that has been read, with the feed-dog balance of the set "FFY"
    // (steps of 4 device steps; none: 0): picks the strategies, fills the time table, opens the
    // probe output and announces the mapping. False when "Default", "Calibrate" or "CurrentOff"
    // is missing.
    bool configure(std::int32_t balance);
    // Drops every command and queues a calibration run followed by a move to the target; bound to
    // the window "FFY_Enable" when behaviour is 0. Nothing while switched off or unconfigured.
    void calibrate(std::int32_t behavior);
    // The linear mapping of millimetres onto device steps, rounded half away from zero, held to
    // the device range, plus the device origin. Always succeeds.
    bool mmToSteps(double mm, std::int32_t& steps) const;
    // Device steps to millimetres through the adjustment table; false without one.
    bool stepsToMm(std::int32_t steps, double& mm) const;
    // The adjustment table (never null), for loading it in tests.
    CFFYStepperAdjustment& getAdjustment() { return *m_adjustment; }

    // SERI::IComplexType.
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    // Forgets the strategy tree, then reads.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    void onMsgFFYCalibrate(FFYI::CMsgFFYCalibrate* message) override;
    void onMsgFFYSetCurrent(FFYI::CMsgFFYSetCurrent* message) override;
    void onMsgFFYSetWorkFeedMm(FFYI::CMsgFFYSetWorkFeedMm* message) override;
    void onMsgFFYMoveToPositionSteps(FFYI::CMsgFFYMoveToPositionSteps* message) override;
    void onMsgFFYSetMaxTraversingRangeMm(FFYI::CMsgFFYSetMaxTraversingRangeMm* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;
    void onMsgFFYStepperStrategy(FFYI::CMsgFFYStepperStrategy* message) override;

    // UHD::CStepperCmdRunner::IStepperCmdRunnerCB.
    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    void onStepperCmdFailed(UHD::IStepperCmd* command) override;

    // For the tests and the trace.
    std::int32_t getPosition() const { return m_position; }
    std::int32_t getTarget() const { return m_target; }
    bool isSwitchedOff() const { return m_switchedOff; }
    double getDiff() const { return m_diff; }
    // The name of the strategy that position moves use now.
    std::string getDefaultStrategyName() const;
    // The time asked for the largest stroke of a range of set-points (microseconds).
    std::int32_t strokeTimeUs(float lowerBound, float upperBound, float maxStroke) const;
    const UHD::CStepperCmdRunner& getRunner() const { return *m_runner; }
    CFFYMaxSpeed& getMaxSpeed() { return *m_maxSpeed; }

private:
    // Queues a move to the target: bound to the window or not, with the strategy given.
    void queueMove(bool bound, const MMU::CRcPtr<IOPI::IStepperRampStrategy>& strategy);
    void sendState(const PARI::CNullableValue<std::int32_t>& position);
    // Steps to millimetres of the linear mapping: the feed a step set-point stands for.
    double linearStepsToMm(std::int32_t steps) const;

    UHD::CStepperAxisRanges m_ranges;
    int m_position = 0;
    bool m_switchedOff = false;
    std::int32_t m_target = 0;
    bool m_useStepRemainder = false;
    double m_diff = 0;
    double m_realMm = 0;
    bool m_configured = false;
    std::uint16_t m_objectId = 1;

    FwThread* m_thread;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> m_strategies;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_calibrate;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_default;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_back;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_forward;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_currentOff;
    IOPI::IDigitalOutput* m_probe = nullptr;

    std::unique_ptr<CFFYMaxSpeed> m_maxSpeed;
    std::unique_ptr<CFFYStepperAdjustment> m_adjustment;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
    // The commands use these: the runner is declared last, so that it and its commands go first.
    std::unique_ptr<IOPI::CStepperRampTraversingTimeCalculator> m_calculator;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> m_executor;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> m_trigger;
    std::unique_ptr<UHD::CStepperCmdRunner> m_runner;
};

} // namespace FFYZB2
