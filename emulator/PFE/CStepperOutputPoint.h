#pragma once
// The emulated stepper motor: a node of the network whose value is the position of the driven
// mechanism (in the unit of its configuration), and an extended stepper that the machine's
// components find by name and move with ramp strategies. The point simulates no time: a move runs
// step by step inside the call that starts it, and its completion callback is called before that
// call returns. Each step turns the driver phase (quarter steps, 0 ... 15) and moves the position,
// which propagates through the network, so that sensors and items follow the motor.
// Attributes: those of its point helper, "Reduction" (one unit is 16 x Reduction quarter steps),
// "SynchStep" (quarter steps between the position scale and the phase), "InitialValue",
// "MinValue" and "MaxValue" (the travel of the mechanism).
// Thread: the caller's (the axis that moves it, or a script command); each position change is an
// update under the expression lock, and the callbacks run outside it. Owned by the parent's map.
#include "emulator/PFE/CIOPoint.h"
#include "emulator/PFE/CInputExpression.h"
#include "framework/MMU/CRcPtr.h"
#include "io/IOPI/ramps/CStepperRampSingleStep.h"
#include "io/IOPI/points/IExtendedStepper.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace IOPI {
class CStepperTimingProfile;
}

namespace PFE {

class CStepperOutputPoint : public CInputExpression, public IOPI::IExtendedStepper {
public:
    // Receives the steps of a strategy-driven move and applies them to its point.
    class CStepperRampStrategyListener : public IOPI::IStepperRampStrategy::IStepperRampCB {
    public:
        explicit CStepperRampStrategyListener(CStepperOutputPoint& owner);

        void endRepeat() override;
        void addTime(std::int32_t) override {}
        void toggleDirection() override { m_direction = !m_direction; }
        void beginRepeat(int count) override { m_repeatCount = count; }
        void setCurrentTable(const std::vector<std::uint32_t>&, std::uint16_t, IOPI::IStepperRampStrategy*) override
        {
            m_currentTableSet = true;
        }
        void addStep(std::uint16_t stepTimeUs) override;
        void useCurrentTable(std::uint16_t) override { m_currentTableUsed = true; }
        void useCurrentTableItemIndex(const std::uint32_t& index) override;
        void setStepDivisor(std::uint16_t divisor) override { m_stepDivisor = divisor; }

        // Keeps a copy of the strategy and the move: direction, step count, time budget.
        void prepare(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, bool direction, std::int32_t steps,
                     std::int32_t timeUs);
        bool hasStrategy() const { return !m_strategy.isNull(); }
        // Runs the prepared move's strategy against this listener; true when it used up the steps
        // and set and selected a current table, and no step had a size the motor cannot make.
        bool run();
        // Records the prepared move and replays it step by step until the input shows the edge,
        // then plays the deceleration from there. False, moving nothing, when the strategy
        // cannot record the move. stepsAfterEdge: the steps made after the edge, counted against
        // the direction of travel (negative after a forward move).
        bool runUntilInput(int edge, IOPI::IDigitalInput* input, std::int32_t& stepsAfterEdge);

    private:
        // Resets what one calculation collects; stepping: whether steps move the motor.
        void beginCalculation(bool stepping);
        // Quarter steps of one step of the divisor, signed by the direction; 0 for a divisor
        // the motor does not know (the move is then refused).
        int quarterStepsOfDivisor();

        bool m_currentTableSet = false;
        bool m_currentTableUsed = false;
        bool m_stepping = true;
        bool m_direction = true;
        std::int32_t m_steps = 0;
        std::int32_t m_time = 0;
        int m_repeatCount = 1;
        int m_stepDivisor = 0;
        CStepperOutputPoint& m_owner;
        MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
        int m_pendingPhase = -1;
        // Set when a step had a divisor other than 1, 2 or 4.
        bool m_badDivisor = false;
        std::unique_ptr<IOPI::CStepperRampSingleStep> m_recorder;
    };

    // Would encode a strategy's steps for a hardware step generator; nothing in this system runs
    // a strategy with it, so it records nothing. It keeps the callback's default of refusing a
    // change of direction.
    class CMultiStepAdapterFPGA : public IOPI::IStepperRampStrategy::IStepperRampCB {};

    CStepperOutputPoint();
    ~CStepperOutputPoint() override;

    // CExpression.
    const char* getName() const override { return "StepperOutputPoint"; }
    // The helper's attributes, "SynchStep", "Reduction", the input node's value, "MinValue",
    // "MaxValue"; a Reduction that is not positive and a travel whose end lies below its start
    // are refused.
    void resolveInputs() override;
    bool registerPoints() override;

    // IOPI::IIOPoint and INumericIOPoint: the helper's.
    bool close() override { return m_helper.close(); }
    bool open() override { return m_helper.open(); }
    bool check() override { return m_helper.check(); }
    std::uint32_t getRangeMax() override { return m_helper.getRangeMax(); }
    std::uint32_t getRangeMin() override { return m_helper.getRangeMin(); }

    // IOPI::IStepper.
    bool moveUntilInput(int endCondition, IOPI::IDigitalInput* sensor, IStepperMotionDoneCB* callback) override;
    bool startMotion(IOPI::IInterruptCB* callback) override;
    bool prepareMotion(std::int32_t steps, std::int32_t timeUs) override;
    void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy) override;
    // Any edge; an input is checked, opened and read at once.
    void setStopInput(int edge, IOPI::IDigitalInput* input) override;
    // IOPI::IExtendedStepper. Only the table's length matters.
    bool runStepTable(IOPI::IInterruptCB* callback, const IOPI::CStepWordList& stepTable, int stepKind, int reserved1,
                      bool direction, std::uint32_t repeatCount, bool setPhase, int phase, int reserved2,
                      int reserved3) override;

    // The point's own operations, which nothing in the system calls but a step generator's
    // driver would. Times of a profile are nanoseconds; it may hold at most kMaxProfileEntries
    // acceleration and as many deceleration times.
    virtual void setRampProfile(const IOPI::CStepperTimingProfile& profile);
    // The time in microseconds of a move of quarterSteps (mode 1, the only one) and
    // quarterStepsOver more at constant speed, from the profiles set.
    virtual void getMotionTime(PARI::CNullableValue<std::uint32_t>& result, std::uint16_t quarterSteps, int mode,
                               int reserved, std::uint16_t quarterStepsOver);
    virtual bool startStepTable(const IOPI::CStepWordList& stepTable, int stepKind, int reserved1, bool direction,
                                std::uint32_t repeatCount, bool setPhase, int phase, int reserved2, int reserved3);
    // Keeps a move of count quarter steps for runSteps (mode 2: quarter steps only), with settle
    // quarter steps forward and back at its end; the result is count x 16.
    virtual PARI::CNullableValue<std::uint32_t>& prepareSteps(PARI::CNullableValue<std::uint32_t>& result,
                                                              std::uint16_t count, int mode, bool direction,
                                                              std::uint16_t settleSteps);
    virtual bool setMotionDoneCB(IOPI::IInterruptCB* callback);
    virtual void setTableEntry(int key, int value);
    // Makes the kept steps while the stop input shows no edge, then calls the motion-done callback.
    virtual void runSteps();

    static constexpr int kMaxProfileEntries = 99;
    // The driver phase, in quarter steps.
    int getPhase() const { return m_phase; }

private:
    struct RampProfile {
        std::vector<std::uint16_t> accelerationTicks;
        std::uint32_t accelerationTime = 0;
        std::uint32_t constantTime = 0;
        std::uint16_t constantTicks = 0;
        std::vector<std::uint16_t> decelerationTicks;
        std::uint32_t decelerationTime = 0;
        std::uint16_t totalCount = 0;
    };

    // One unit of the position in quarter steps.
    double quarterStepsPerUnit() const { return m_reduction * 16.0; }
    // Moves the position by that many quarter steps, held within the travel, and updates the
    // network; the phase is the caller's. False, updating nothing, when the position already
    // stands at the end of the travel that the steps go beyond.
    bool moveByQuarterSteps(int quarterSteps);
    // Takes the position nearest to the present one that the driver phase stands for.
    void positionFromPhase();
    // One step of a step table: the phase moves by the kind's quarter steps, then the position
    // follows it.
    void stepTableStep(int stepKind, bool direction);
    // Reads the stop input: false once it has shown its edge.
    bool stopCheck();
    void setPosition(double position);
    double getPosition() const;
    // Rebuilds the step times from the kept profiles (see NOTE 1 in the .cpp).
    void mergeStepTimes();

    double m_maxValue = 0.0;
    double m_minValue = 0.0;
    std::int32_t m_stopInputValue = 0;
    int m_stopEdge = 0;
    bool m_stepTableRunning = true;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_rampStrategy;
    int m_phase = 0;
    bool m_stepDirection = true;
    int m_stepMode = 0;
    int m_stepCount = 0;
    int m_settleSteps = 0;
    // Entry n: the time of a move of n half steps, microseconds.
    std::vector<std::uint32_t> m_stepTimes;
    double m_reduction = 0.0;
    std::uint32_t m_halfConstantStepTime = 0;
    std::uint32_t m_synchStep = 0;
    // One tick of a step generator (a 4.125 MHz clock), in nanoseconds.
    double m_tickLength = 242.424242;
    std::map<std::uint16_t, RampProfile> m_rampProfiles;
    CNumericIOPoint m_helper;
    CStepperRampStrategyListener m_listener;
    CMultiStepAdapterFPGA m_multiStepAdapter;
    IOPI::IDigitalInput* m_stopInput = nullptr;
    IOPI::IInterruptCB* m_motionDoneCB = nullptr;
    std::unique_ptr<RampProfile> m_constantProfile;
    std::map<int, int> m_tableEntries;
};

} // namespace PFE
