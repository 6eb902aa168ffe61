#pragma once
// The needle position X axis: turns the set-points of the NPX messages into stepper commands on
// "stNeedlePositionX", which wait for the main-shaft window of the measured fabric thickness
// (or start at once), calibrates the stepper, switches its current off and on, and reports every
// reached position with CMsgNPXStateChanged. It is its own configuration object
// ("NPXZB2_CNPXHandler"). Until it is configured set-points are ignored.
// Thread: the needle position X's: its receivers, runner and commands run there. Owned by the
// needle position X manager.
#include "drives/NPXI/CMsgNPXCalibrate.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"
#include "drives/NPXI/CMsgNPXSetCurrent.h"
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "framework/MMU/CRcPtr.h"
#include "io/UHD/CStepperCmdRunner.h"
#include "io/UHD/StepperAxisConfig.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwThread;

namespace IOPI {
class CStepperRampStrategyRoot;
class CStepperRampTraversingTimeCalculator;
class IDigitalOutput;
class IStepperRampStrategy;
}

namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdTriggerUMSRestricted;
}

namespace NPXZB2 {

class CStepperCmdTriggerThickness;

class CNPXHandler : public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                    public NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsReceiver,
                    public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public NPXI::CMsgNPXCalibrate::CMsgNPXCalibrateReceiver,
                    public NPXI::CMsgNPXSetCurrent::CMsgNPXSetCurrentReceiver,
                    public NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmReceiver,
                    public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender,
                    public SERI::IComplexType,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr const char* kClassName = "NPXZB2_CNPXHandler";
    static constexpr const char* kStepperName = "stNeedlePositionX";
    static constexpr const char* kProbeName = "doProbe2";
    static constexpr std::uint16_t kThicknessParameter = 313; // KVD_PRESSER_FOOT_POSITION
    static constexpr std::uint16_t kStrategyParameter = 336;  // KVD_NPX_STEPPER_STRATEGY
    // Near the ends of the range the needle swings out with "ReduceSwing".
    static constexpr std::int32_t kReduceSwingMarginSteps = 20;

    // thread: the needle position X's, where the runner and its commands run.
    explicit CNPXHandler(FwThread* thread);
    ~CNPXHandler() override;

    // Loads the configuration object through the persistence manager and applies it; false when
    // it cannot be loaded or lacks a required strategy.
    bool readConfiguration();
    // Applies a configuration that has been read: picks the strategies, makes the executor and
    // the time table, the probe output and the first thickness window, and announces the mapping.
    // False when "Default", "Calibrate" or "CurrentOff" is missing.
    bool configure();
    // Drops every command and queues a calibration run followed by a move to the target; bound to
    // the main-shaft window unless noTrigger. Nothing while switched off or unconfigured.
    void calibrate(bool noTrigger);
    // Drops every command and switches the stepper's current off (the fatal-error reaction).
    void switchOff();

    // SERI::IComplexType.
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    // Forgets the thickness items and the strategy tree, then reads.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    void onMsgNPXMoveToPositionMm(NPXI::CMsgNPXMoveToPositionMm* message) override;
    void onMsgNPXMoveToPositionSteps(NPXI::CMsgNPXMoveToPositionSteps* message) override;
    void onMsgNPXCalibrate(NPXI::CMsgNPXCalibrate* message) override;
    void onMsgNPXSetCurrent(NPXI::CMsgNPXSetCurrent* message) override;
    void onMsgNPXSetMaxTraversingRangeMm(NPXI::CMsgNPXSetMaxTraversingRangeMm* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // UHD::CStepperCmdRunner::IStepperCmdRunnerCB.
    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    void onStepperCmdFailed(UHD::IStepperCmd* command) override;

    // For the tests and the trace: the position, the target, the strategy chosen for a move, the
    // window of the selected thickness item ("" before one), the main-shaft trigger.
    std::int32_t getPosition() const { return m_position; }
    std::int32_t getTarget() const { return m_target; }
    bool isSwitchedOff() const { return m_switchedOff; }
    MMU::CRcPtr<IOPI::IStepperRampStrategy> selectStrategy(std::int32_t position, std::int32_t target) const;
    std::string getSelectedWindow() const;
    UHD::CStepperCmdTriggerUMSRestricted* getUmsTrigger() const { return m_umsTrigger.get(); }
    const UHD::CStepperCmdRunner& getRunner() const { return *m_runner; }

private:
    void moveTo(std::int32_t steps, std::int32_t behavior);
    void selectThicknessTrigger(float thickness);
    void selectStrategyByName(const std::string& name);
    void sendState(const PARI::CNullableValue<std::int32_t>& position);
    void forgetConfiguration();

    UHD::CStepperAxisRanges m_ranges;
    int m_position = 0;
    bool m_switchedOff = false;
    std::int32_t m_target = 0;
    bool m_useStepperDiagnostic = false;
    bool m_configured = false;
    std::uint16_t m_objectId = 1;

    FwThread* m_thread;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> m_strategies;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_calibrate;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_default;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_reduceSwing;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_currentOff;
    // Owned; raw for the collection attribute that reads them. Sorted by FabricThicknessMin.
    std::vector<CStepperCmdTriggerThickness*> m_thicknessTriggers;
    CStepperCmdTriggerThickness* m_selectedThickness = nullptr;
    IOPI::IDigitalOutput* m_probe = nullptr;

    // The commands use these: the runner is declared last, so that it and its commands go first.
    std::unique_ptr<IOPI::CStepperRampTraversingTimeCalculator> m_calculator;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> m_executor;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> m_umsTrigger;
    std::unique_ptr<UHD::CStepperCmdRunner> m_runner;
};

} // namespace NPXZB2
