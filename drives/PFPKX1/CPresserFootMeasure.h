#pragma once
// Collects the measurement record of each control step of the presser-foot pressure: the foot's
// height from its position counter, the main-shaft angle and speed, the stepper's set-point and
// whether the stepper moves. Its position object references the counter on the first overlift
// edge, watches later edges for lost steps, publishes the height as parameter 313 and keeps the
// condition "PresserFootNeedleBarClearance" up to date.
// Thread: the presser-foot pressure manager's; only the overlift sensor's interrupt comes from
// the thread that reports it. Owned by the pressure statechart.
#include "drives/PCSI/IPCSFabricThickness.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace IOPI {
class IDigitalInput;
class IMachinePosition;
class ISpeedMeasuring;
}

namespace TCSI {
class CObservableFloat;
class CObservableLong;
}

namespace PFPKX1 {

class CPresserFootMeasure : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "PFPKX1_CPresserFootMeasure";
    static constexpr const char* kSpeedPoint = "diActualSpeed";
    static constexpr const char* kMachinePositionPoint = "IO_MachinePosition";
    // The main shaft's position counts this many increments a turn.
    static constexpr std::uint32_t kShaftIncrements = 144;

    // The counter, the overlift sensor and the height. Receives on the pressure thread; only
    // onInterrupt runs on the sensor's reporting thread, where it reads the two points and posts.
    class CPresserFootPosition : public FwReactive,
                                 public IOPI::IInterruptCB,
                                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                 public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                 public MSGI::CMsgValue::CMsgValueReceiver {
    public:
        static constexpr const char* kOverliftPoint = "diPfpOverlift";
        static constexpr const char* kCounterPoint = "diPfpAbCounter";
        static constexpr const char* kClearanceWindow = "PFP_Clearance";
        static constexpr std::uint16_t kCalibrationPositionParameter = 333; // KVD_PFP_CALIBRATION_POSITION
        static constexpr std::uint16_t kFootPositionParameter = 313;        // KVD_PRESSER_FOOT_POSITION
        static constexpr std::uint16_t kStepperPositionParameter = 374;     // KVD_PRESSER_FOOT_STEPPER_POSITION
        // More overlift events than this waiting: further edges are dropped.
        static constexpr std::uint32_t kMaxPendingEdges = 50;

        // The token reports a failure when the overlift sensor is missing.
        CPresserFootPosition(double calibrationPosition, double factor, const SYMI::CConfirmationTokenPtr& token,
                             FwThread* thread);
        ~CPresserFootPosition() override;

        // IOPI::IInterruptCB: an overlift edge; any thread.
        void onInterrupt() override;
        std::int32_t handleEvent(FwEvent* event) override;
        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
        void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
        void onMsgValue(MSGI::CMsgValue* message) override;

        // The counter relative to the reference (or raw while unreferenced); false without a
        // counter.
        bool readRawPosition(std::int32_t& raw);
        // The height (mm) once referenced; without a counter the stepper position stands in.
        // Answers whether the counter is referenced.
        bool getMeasuredPositionMm(double& mm);

        bool isReferenced() const { return m_referenced; }
        double getCalibrationPosition() const { return m_calibrationPosition; }
        std::int32_t getLowerBound() const { return m_lowerBound; }
        std::int32_t getUpperBound() const { return m_upperBound; }

    private:
        // The counter values: the counter's range maximum plus 1, or 256 without a counter.
        std::int32_t counts() const;
        std::int32_t wrap(std::int32_t position) const;
        void onOverlift(std::int32_t position, bool in);
        void updateConditionItem();
        void reportLostSteps(std::int32_t deviation);
        void announceHeight(double mm);

        std::int8_t m_conditionState = -1;
        bool m_referenced = false;
        std::int32_t m_refOffset = 0;
        double m_calibrationPosition;
        double m_nominalCalibrationPosition = 10.5;
        std::string m_windowName = kClearanceWindow;
        std::int32_t m_tolerance = 10;
        std::int32_t m_upperBound = 255;
        std::int32_t m_lowerBound = 0;
        double m_factor;
        bool m_overlift = false;
        bool m_inWindow = false;
        std::unique_ptr<TCSI::CObservableFloat> m_height;
        std::unique_ptr<TCSI::CObservableLong> m_raw;
        IOPI::IDigitalInput* m_overliftPoint = nullptr;
        IOPI::IDigitalInput* m_counterPoint = nullptr;
    };

    explicit CPresserFootMeasure(FwThread* thread);
    ~CPresserFootMeasure() override;

    // Loads the configuration through the persistence manager; false when it cannot be loaded.
    bool readConfiguration();
    // Finds the main shaft's speed and position points (either may be missing, neither may be of
    // another kind or fail to open) and makes the position object; failures go through the token.
    void doInitialize(const SYMI::CConfirmationTokenPtr& token);
    // Builds the record of one measurement: the height (0 before the position object exists or
    // references), the shaft's speed and angle, the stepper set-point and whether it moves.
    void update(PCSI::IPCSFabricThickness::CInput& record, double stepperMm, bool moving);
    // Leaves mm untouched while there is no position object.
    void getMeasuredPositionMm(double& mm);

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    CPresserFootPosition* getPosition() const { return m_position.get(); }

private:
    double m_calibrationPosition = 10.5;
    std::int32_t m_exceptionRange = 0;
    double m_factor = -0.14;
    // Read and written with the configuration; the height does not use it.
    double m_offset = 17.5;
    FwThread* m_thread;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<CPresserFootPosition> m_position;
    IOPI::IMachinePosition* m_machinePosition = nullptr;
    IOPI::ISpeedMeasuring* m_speed = nullptr;
};

} // namespace PFPKX1
