#pragma once
// Decides who moves the presser foot. In PositionPresserFoot the foot follows the move messages;
// in ControlPressureFrame the control unit moves it on every tick of the control timer so that
// the pressure on the fabric follows its set-point, after waiting one period in wait. The pressure
// control takes over on CMsgPFPControlUnit Active true, or when the stepper arrives in the
// pressure range while the control is active, and gives the foot back on Active false or a move
// request it may not absorb. It owns the stepper handler, the measurement and the control unit
// and reports the stepper's state with CMsgPFPStepperStateChanged.
// Thread: the presser-foot pressure manager's; all its parts and receivers run there. Owned by the
// manager.
#include "drives/PCSI/IPCSFabricThickness.h"
#include "drives/PFPI/CMsgPFPControlUnit.h"
#include "drives/PFPI/CMsgPFPStepperCalibrate.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "drives/PFPKX1/CPFPStepperHandler.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace PFPKX1 {

class CPresserFootControlUnit;
class CPresserFootMeasure;
class CPresserFootPressure;

// The statechart's local events, made on the stack and handled at once.
class toInPressureRange_CPresserFootPressure_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31000;
    toInPressureRange_CPresserFootPressure_Event() : FwEvent(kId) {}
};
class toOffPressureRange_CPresserFootPressure_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31001;
    toOffPressureRange_CPresserFootPressure_Event() : FwEvent(kId) {}
};
class toTimer_CPresserFootPressure_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31003;
    toTimer_CPresserFootPressure_Event() : FwEvent(kId) {}
};

// The statechart's states.
class CPresserFootPressure_ROOT : public FWK::CRootState {};
class CPresserFootPressure_PositionPresserFoot : public FWK::CLeaf<CPresserFootPressure> {
public:
    using CLeaf::CLeaf;
};
class CPresserFootPressure_ControlPressureFrame : public FWK::COrState<CPresserFootPressure> {
public:
    using COrState::COrState;
};
class CPresserFootPressure_wait : public FWK::CLeaf<CPresserFootPressure> {
public:
    using CLeaf::CLeaf;
};
class CPresserFootPressure_ControlPressure : public FWK::CLeaf<CPresserFootPressure> {
public:
    using CLeaf::CLeaf;
};

class CPresserFootPressure : public FwReactive,
                             public PFPI::CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedSender,
                             public PFPI::CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionReceiver,
                             public PFPI::CMsgPFPStepperCalibrate::CMsgPFPStepperCalibrateReceiver,
                             public SERI::IComplexType,
                             public PFPI::CMsgPFPControlUnit::CMsgPFPControlUnitReceiver,
                             public MSGI::CMsgTimer::CMsgTimerReceiver,
                             public PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmReceiver,
                             public CPFPStepperHandler::IOwner {
public:
    static constexpr const char* kClassName = "PFPKX1_CPresserFootPressure";
    static constexpr std::int32_t kToInPressureRange = toInPressureRange_CPresserFootPressure_Event::kId;
    static constexpr std::int32_t kToOffPressureRange = toOffPressureRange_CPresserFootPressure_Event::kId;
    static constexpr std::int32_t kToTimer = toTimer_CPresserFootPressure_Event::kId;
    // A message timer counts at most 65535 ticks of 10 ms.
    static constexpr std::int32_t kMaxTimeMs = 655350;

    // thread: the manager's, where everything runs.
    explicit CPresserFootPressure(FwThread* thread);
    ~CPresserFootPressure() override;

    // Loads its own configuration, the stepper's, the measure's and the control unit's (all of
    // them in any case); false when any fails.
    virtual bool readConfiguration();
    virtual bool resolveRelations() { return true; }
    // Initialises the parts, starts the control timer and the statechart in PositionPresserFoot.
    virtual void initialize(SYMI::CConfirmationTokenPtr token);
    // Queues the stepper's calibration, bound to the clearance window.
    void calibrate(SYMI::CConfirmationTokenPtr token);
    // Stops the control timer.
    virtual void prepareTerminate(SYMI::CConfirmationTokenPtr token);

    // CPFPStepperHandler::IOwner: only while PositionPresserFoot is active.
    void onStepperStateChanged(PARI::CNullableValue<std::int32_t> position,
                               PARI::CNullableValue<std::int32_t> nextPosition) override;

    void onMsgPFPStepperMoveToPosition(PFPI::CMsgPFPStepperMoveToPosition* message) override;
    void onMsgPFPStepperMoveToPositionMm(PFPI::CMsgPFPStepperMoveToPositionMm* message) override;
    void onMsgPFPStepperCalibrate(PFPI::CMsgPFPStepperCalibrate* message) override;
    void onMsgPFPControlUnit(PFPI::CMsgPFPControlUnit* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    const char* getName() const override { return kClassName; }
    // "TimeMs", "PressureRangeBegin", "PressureRangeEnd".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Checks what was read: "TimeMs" must be a period the control timer can run; false with an
    // Error trace otherwise.
    bool checkConfiguration() const;
    // The stepper positions in which the pressure control may take over.
    bool inRange(std::int32_t steps) const { return m_pressureRangeEnd <= steps && steps <= m_pressureRangeBegin; }

    bool isPositioning() const { return m_positionPresserFoot.isActive(); }
    bool isWaiting() const { return m_wait.isActive(); }
    bool isControlling() const { return m_controlPressure.isActive(); }
    CPFPStepperHandler& getStepper() { return *m_stepper; }
    CPresserFootMeasure& getMeasure() { return *m_measure; }
    CPresserFootControlUnit& getControlUnit() { return *m_controlUnit; }

private:
    std::int32_t onPositionPresserFoot(std::int32_t eventId);
    std::int32_t onControlPressureFrame(std::int32_t eventId);
    std::int32_t onWait(std::int32_t eventId);
    std::int32_t onControlPressure(std::int32_t eventId);
    void measurementStep();
    void controlStep();
    // Handles the local event at once.
    void generate(FwEvent&& event);
    // steps: the target of the request; move: moves the stepper there.
    template <class Move>
    void onMoveRequest(std::int32_t steps, Move move);
    void sendState(const PARI::CNullableValue<std::int32_t>& position,
                   const PARI::CNullableValue<std::int32_t>& nextPosition);

    std::int32_t m_pressureRangeBegin = 0;
    std::int32_t m_pressureRangeEnd = -896;
    std::int32_t m_timeMs = 0; // none until configured
    std::uint16_t m_objectId = 1;
    PCSI::IPCSFabricThickness::CInput m_record;

    CPresserFootPressure_ROOT m_root;
    CPresserFootPressure_PositionPresserFoot m_positionPresserFoot;
    CPresserFootPressure_ControlPressureFrame m_controlPressureFrame;
    CPresserFootPressure_wait m_wait;
    CPresserFootPressure_ControlPressure m_controlPressure;

    std::unique_ptr<CPresserFootControlUnit> m_controlUnit;
    std::unique_ptr<CPresserFootMeasure> m_measure;
    std::unique_ptr<CPFPStepperHandler> m_stepper;
};

} // namespace PFPKX1
