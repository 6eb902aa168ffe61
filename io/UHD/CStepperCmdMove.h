#pragma once
// A move of the axis to a target position in steps, planned by a ramp strategy. A newer move
// with the same executor and trigger merges into it: the move then goes to the newer target
// with the newer strategy. Objects come from a pool of 32 ("CStepperCmdMove").
// Thread: the axis handler's (see IStepperCmd).
#include "framework/MMU/PooledClass.h"
#include "io/UHD/IStepperCmd.h"

namespace IOPI {
class CStepperRampTraversingTimeCalculator;
}

namespace UHD {

class CStepperCmdMove : public IStepperCmd {
    MMU_POOLED_CLASS

    // position: the axis handler's current position in steps, read for the distance; calculator:
    // the axis's table of move times, may be null. All borrowed.
    CStepperCmdMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, int target, const int* position,
                    IOPI::CStepperRampTraversingTimeCalculator* calculator = nullptr);

    bool merge(IStepperCmd* newer) override;
    int getTargetPosition() override { return m_target; }
    // The calculator's time for the distance (a distance beyond its tables takes the time of the
    // longest move tabulated); without one, the time the strategy needs within
    // the trigger's window time (0 without strategy or trigger).
    int getMoveTimeUs() override;
    // The target minus the current position, held within ±INT_MAX steps.
    int getDistance() override;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override;

private:
    const int* m_position;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
    int m_target;
    IOPI::CStepperRampTraversingTimeCalculator* m_calculator;
};

} // namespace UHD
