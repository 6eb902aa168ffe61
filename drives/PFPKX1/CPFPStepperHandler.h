#pragma once
// Drives the presser-foot stepper "stPresserFoot": converts between steps and the foot's height
// in millimetres, queues moves and the calibration run (a move to the calibration position and
// the calibration script) on its stepper command runner, keeps the step position and reports the
// start and the end of every move to its owner. Moves are ignored until the calibration script
// has reported "v_PFPCalibrationOffset". It publishes the stepper position as parameter 374.
// Thread: the presser-foot pressure manager's: its receivers, runner and commands run there.
// Owned by the pressure statechart.
#include "drives/PFPI/CMsgPFPStepperStrategy.h"
#include "drives/PFPKX1/IPresserFootStepper.h"
#include "framework/MMU/CRcPtr.h"
#include "io/UHD/CStepperCmdRunner.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CNullableValue.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FwThread;

namespace IOPI {
class CStepperRampStrategyRoot;
class IStepperRampStrategy;
}

namespace TCSI {
class CObservableFloat;
}

namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdExecutorScript;
class CStepperCmdTriggerUMSRestricted;
}

namespace PFPKX1 {

class CPFPStepperHandler : public IPresserFootStepper,
                           public SERI::IComplexType,
                           public MSGI::CMsgValue::CMsgValueReceiver,
                           public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                           public PFPI::CMsgPFPStepperStrategy::CMsgPFPStepperStrategyReceiver {
public:
    static constexpr const char* kClassName = "PFPKX1_PFPStepperHandler";
    static constexpr const char* kStepperName = "stPresserFoot";
    static constexpr const char* kClearanceWindow = "PFP_Clearance";
    static constexpr const char* kCalibrationScript = "startupscripts.zip|_action_calibratepfphandler.xml";
    static constexpr const char* kCalibrationOffset = "v_PFPCalibrationOffset";
    static constexpr std::uint16_t kCalibrationPositionParameter = 333; // KVD_PFP_CALIBRATION_POSITION
    static constexpr std::uint16_t kStepperPositionParameter = 374;     // KVD_PRESSER_FOOT_STEPPER_POSITION

    // Who hears of the stepper's moves: position while it stands (null while it moves or is
    // unknown), nextPosition the target of a move under way (null while it stands).
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void onStepperStateChanged(PARI::CNullableValue<std::int32_t> position,
                                           PARI::CNullableValue<std::int32_t> nextPosition) = 0;

    protected:
        IOwner() = default;
        IOwner(const IOwner&) = default;
        IOwner& operator=(const IOwner&) = default;
    };

    // owner: borrowed, outlives the handler. thread: the presser-foot pressure manager's, where
    // the runner and its commands run.
    CPFPStepperHandler(IOwner& owner, FwThread* thread);
    ~CPFPStepperHandler() override;

    // IPresserFootStepper.
    void calibrate(bool immediate) override;
    // Queues the calibration bound to the clearance window; the token goes at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    // A height with no step position is refused with an Error.
    void moveToPositionMm(double mm) override;
    void moveToPositionSteps(std::int32_t steps) override;
    void confirmStep(SYMI::CConfirmationTokenPtr) override {}
    // Loads the configuration and applies it; false, with an Error trace, when it cannot be
    // loaded or lacks a strategy.
    bool readConfiguration() override;
    // Applies a configuration that has been read: picks the strategies "Default" and "Calibrate"
    // and reports the position as unknown; false, with an Error trace, when either is missing.
    bool configure();
    std::int32_t getMaxSteps() const override { return m_deviceUnitRangeMax; }
    std::int32_t getMinSteps() const override { return m_deviceUnitRangeMin; }
    std::string getTypeName() const override { return kClassName; }
    std::uint16_t getObjectId() const override { return m_objectId; }
    bool getPositionSteps(std::int32_t& steps) const override;
    bool getPositionMm(double& mm) const override;
    double stepsToMm(std::int32_t steps) override;
    std::optional<std::int32_t> mmToSteps(double mm) override;
    // The object id stays 1.
    void setObjectId(std::uint16_t) override {}

    // SERI::IComplexType.
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    // Forgets the strategy tree, then reads.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    // "v_PFPCalibrationOffset": the steps the calibration run went past its end; an offset that is
    // not a whole number of steps in 32 bits from the position after calibration is refused with
    // an Error, and the stepper stays uncalibrated or keeps its position.
    void onMsgValue(MSGI::CMsgValue* message) override;
    void onMsgPFPStepperStrategy(PFPI::CMsgPFPStepperStrategy* message) override;
    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    // A failed command changes nothing: the move stays pending until a later one ends.
    void onStepperCmdFailed(UHD::IStepperCmd*) override {}

    // The height at the step position after calibration: "CalibrationPosition", mirrored about
    // it by parameter 333 when that has a value.
    double getCalibrationPositionMm() const;
    bool isCalibrated() const { return m_calibrated; }
    std::int32_t getCurrentPosition() const { return m_currentPosition; }
    const UHD::CStepperCmdRunner& getRunner() const { return *m_runner; }
    UHD::CStepperCmdTriggerUMSRestricted* getClearanceTrigger() const { return m_clearanceTrigger.get(); }

private:
    MMU::CRcPtr<IOPI::IStepperRampStrategy> findStrategy(const std::string& name) const;
    // Announces parameter 374, with the height as its value or without one.
    void announceStepperPosition(bool withValue, float mm);

    bool m_calibrated = false;
    double m_calibrationPosition = 10.5;
    std::int32_t m_calibrationSteps = 0;
    double m_conversionFactor = 39.5;
    int m_currentPosition = 0;
    std::int32_t m_deviceUnitRangeMax = 0;
    std::int32_t m_deviceUnitRangeMin = 0;
    double m_currentPositionMm = 0;
    std::int32_t m_stepPositionAfterCalibration = 0;
    bool m_movePending = false;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> m_strategies;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_calibrateStrategy;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_moveStrategy;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<TCSI::CObservableFloat> m_requestedPosition;
    IOwner& m_owner;
    FwThread* m_thread;
    // The commands use these: the runner is declared last, so that it and its commands go first.
    std::unique_ptr<UHD::CStepperCmdExecutorMove> m_moveExecutor;
    std::unique_ptr<UHD::CStepperCmdExecutorScript> m_scriptExecutor;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> m_clearanceTrigger;
    std::unique_ptr<UHD::CStepperCmdRunner> m_runner;
};

} // namespace PFPKX1
