#pragma once
// The thread-tension handler: follows the requested thread tension KVD_THREAD_TENSION (never
// below KVD_TTA_MIN_TENSION) with the tension stepper "stThreadTension", approaching lower
// positions from below with a hysteresis overshoot; it can open the tension completely (no
// tension) or hold the regulator position, calibrates the stepper, reports every reached position
// with CMsgTTAStepperStateChanged and announces the reached tension. The tension travels to the
// mapping in tenths. It is its own configuration object ("TTAKX1_CTTAHandler") and the filter of
// the public set "TTA".
// Thread: the thread tension's: its receivers, runner and commands run there. Owned by the
// thread-tension manager.
#include "drives/TTAI/CMsgTTAResetNoTension.h"
#include "drives/TTAI/CMsgTTASetNoTension.h"
#include "drives/TTAI/CMsgTTASetTension.h"
#include "drives/TTAI/CMsgTTAStepperCalibrate.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToRegulatorPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToTension.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "io/UHD/CStepperCmdRunner.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>
#include <optional>

class FwThread;

namespace IOPI {
class CStepperRampStrategyRoot;
class IStepperRampStrategy;
}

namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdExecutorScript;
}

namespace TTAKX1 {

class CTTAHandler : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public SERI::IComplexType,
                    public MSGI::CMsgValue::CMsgValueReceiver,
                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                    public TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender,
                    public TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionReceiver,
                    public TTAI::CMsgTTAStepperCalibrate::CMsgTTAStepperCalibrateReceiver,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                    public TTAI::CMsgTTASetNoTension::CMsgTTASetNoTensionReceiver,
                    public TTAI::CMsgTTAResetNoTension::CMsgTTAResetNoTensionReceiver,
                    public TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionReceiver,
                    public TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionReceiver,
                    public TTAI::CMsgTTASetTension::CMsgTTASetTensionReceiver,
                    public SERI::IComplexTypeFactory,
                    public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB {
public:
    class ITension2StepperPosition;
    class CTension2StepperLinearBend;
    class CTension2StepperZB;
    class CDeviceUnitRange;

    static constexpr const char* kClassName = "TTAKX1_CTTAHandler";
    static constexpr const char* kStepperName = "stThreadTension";
    static constexpr const char* kParameterSetName = "TTA";
    static constexpr const char* kCalibrationScript = "startupscripts.zip|_action_calibratetta.xml";
    static constexpr std::uint16_t kThreadTensionId = 300; // KVD_THREAD_TENSION
    static constexpr std::uint16_t kMinTensionId = 511;    // KVD_TTA_MIN_TENSION
    static constexpr std::uint16_t kRangeMinId = 375;      // SRC_TTA_DEVICE_UNIT_RANGE_MIN
    // TensionState: the tension follows the parameter, is open, or holds the regulator position.
    static constexpr std::int32_t kFollowParameter = -1;
    static constexpr std::int32_t kNoTension = 0;
    static constexpr std::int32_t kRegulator = 10;

    // The tension mapping of the serialised type name ("Tension2StepperLinearBend" or
    // "Tension2StepperZB"); null for any other name.
    static std::unique_ptr<ITension2StepperPosition> createTension2StepperPosition(const char* typeName);

    // thread: the thread tension's, where the runner and its commands run.
    explicit CTTAHandler(FwThread* thread);
    ~CTTAHandler() override;

    // Loads the configuration object and the public set "TTA" through the persistence manager and
    // applies them; false when either cannot be loaded or "Default" or "Calibrate" is missing.
    bool readConfiguration();
    // Applies a configuration that has been read: picks the strategies, makes the executors and
    // announces the device range. False when "Default" or "Calibrate" is missing.
    bool configure();
    // Drops every command and queues the calibration; the token (empty for none) is held until
    // the first command after it ends, which confirms it, or fails, which reports the failure.
    void calibrate(SYMI::ISubSystemMGR::Token token);

    // SERI::IComplexType.
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    // Forgets the mapping and the strategy tree, then reads.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // SERI::IComplexTypeFactory: the mapping by its type name; an unknown one is traced.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;
    // PARI::CPublicParamSetPacker::CPublicParamSetPackerCB: a requested tension below the minimum
    // is raised to it.
    PARI::ParameterConstPtr filterChange(const PARI::ParameterConstPtr& requested) override;

    void onMsgValue(MSGI::CMsgValue* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgTTAStepperMoveToPosition(TTAI::CMsgTTAStepperMoveToPosition* message) override;
    void onMsgTTAStepperCalibrate(TTAI::CMsgTTAStepperCalibrate* message) override;
    void onMsgTTASetNoTension(TTAI::CMsgTTASetNoTension* message) override;
    void onMsgTTAResetNoTension(TTAI::CMsgTTAResetNoTension* message) override;
    void onMsgTTAStepperMoveToRegulatorPosition(TTAI::CMsgTTAStepperMoveToRegulatorPosition* message) override;
    void onMsgTTAStepperMoveToTension(TTAI::CMsgTTAStepperMoveToTension* message) override;
    void onMsgTTASetTension(TTAI::CMsgTTASetTension* message) override;

    // UHD::CStepperCmdRunner::IStepperCmdRunnerCB.
    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    void onStepperCmdFailed(UHD::IStepperCmd* command) override;

    // For the tests and the trace.
    std::int32_t getPosition() const { return m_position; }
    std::int32_t getTarget() const { return m_target; }
    std::int32_t getTensionState() const { return m_tensionState; }
    bool isCalibrated() const { return m_calibrated; }
    const UHD::CStepperCmdRunner& getRunner() const { return *m_runner; }

private:
    // The minimum tension (KVD_TTA_MIN_TENSION; 0.0 without one).
    static double minimumTension();
    // Moves to the position of the requested tension, or to the fixed position of the no-tension
    // or regulator state; answers the effective tension.
    double applyTension();
    // The steps of a tension (in its own units) through the mapping; nothing, with an Error trace
    // naming the cause, when it cannot be converted.
    std::optional<std::int32_t> stepsOfTension(double tension, const char* cause);
    void moveTo(std::int32_t target, bool hysteresis);
    void moveDirect(std::int32_t target);
    void queueMove(std::int32_t target);
    void sendState();
    void publishTension(double tension);
    void traceError(const std::string& text) const;

    std::int32_t m_stepOffsetThreadTensionAdjustment = 0;
    std::int32_t m_defaultNoTensionPosition = 0;
    std::unique_ptr<CDeviceUnitRange> m_deviceUnitRange;
    std::int32_t m_calibrationSteps = 0;
    std::int32_t m_stepPositionAfterCalibration = 0;
    bool m_calibrateByScript = false;
    std::int32_t m_hysteresisOffset = 32;
    std::unique_ptr<ITension2StepperPosition> m_mapping;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> m_strategies;
    std::uint16_t m_objectId = 1;

    double m_requestedTension = 0.0;
    int m_position = 0;
    std::int32_t m_target = 0;
    std::int32_t m_regulatorPosition = 0;
    bool m_calibrated = false;
    bool m_secondLegPending = false;
    bool m_regulatorState = false;
    bool m_noTensionState = false;
    std::int32_t m_tensionState = kFollowParameter;
    bool m_configured = false;
    SYMI::ISubSystemMGR::Token m_calibrateToken;

    FwThread* m_thread;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_default;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_calibrate;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
    // The commands use these: the runner is declared last, so that it and its commands go first.
    std::unique_ptr<UHD::CStepperCmdExecutorMove> m_executor;
    std::unique_ptr<UHD::CStepperCmdExecutorScript> m_scriptExecutor;
    std::unique_ptr<UHD::CStepperCmdRunner> m_runner;
};

} // namespace TTAKX1
