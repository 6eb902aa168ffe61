#pragma once
// A stepper motor: a move of a number of steps (the sign gives the direction) is prepared by the
// current ramp strategy within a time budget and then run, at once or until a sensor's edge. The
// defaults refuse every move, so a stepper without motion support answers false.
#include "framework/MMU/CRcPtr.h"
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IDigitalInput;
class IInterruptCB;
class IStepperRampStrategy;

class IStepper : public INumericIOPoint {
public:
    // Edges of an input that end a move.
    static constexpr int kNoEdge = 0;
    static constexpr int kRisingEdge = 1;
    static constexpr int kFallingEdge = 2;
    static constexpr int kEitherEdge = 3;

    // Reports the end of a move that ran until an input's edge. Owned by the stepper's user.
    class IStepperMotionDoneCB {
    public:
        virtual ~IStepperMotionDoneCB() = default;
        // stepsAfterEdge: the steps made after the edge.
        virtual void onMotionDone(bool done, std::int32_t stepsAfterEdge) = 0;

    protected:
        IStepperMotionDoneCB() = default;
        IStepperMotionDoneCB(const IStepperMotionDoneCB&) = default;
        IStepperMotionDoneCB& operator=(const IStepperMotionDoneCB&) = default;
    };

    // The point as a stepper; null when it is of another kind.
    static IStepper* fromIOPoint(IIOPoint* point) { return dynamic_cast<IStepper*>(point); }

    // Runs the prepared move and stops it at the sensor's edge (kRisingEdge, kFallingEdge or
    // kEitherEdge); the callback, which may be null, hears the steps made after the edge.
    virtual bool moveUntilInput(int endCondition, IDigitalInput* sensor, IStepperMotionDoneCB* callback);
    // Runs the prepared move at once; the callback's onInterrupt reports its end.
    virtual bool startMotion(IInterruptCB* callback);
    // Lets the current ramp strategy plan a move of that many steps in that many microseconds;
    // false when no strategy is set.
    virtual bool prepareMotion(std::int32_t steps, std::int32_t timeUs);
    // The strategy of the next prepareMotion.
    virtual void setRampStrategy(MMU::CRcPtr<IStepperRampStrategy> strategy);
    // The stop condition of step-table moves: an edge of the input (kNoEdge: none). The default
    // takes only kNoEdge; any other edge is a fatal error.
    virtual void setStopInput(int edge, IDigitalInput* input);
};

} // namespace IOPI
