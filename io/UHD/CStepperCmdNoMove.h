#pragma once
// A command without steps: it runs through the runner like a move (prepared with its strategy,
// triggered, executed) but leaves the axis where it is; an axis uses it to apply a strategy,
// for example to switch the coil current off. It never merges.
// Thread: the axis handler's (see IStepperCmd).
#include "io/UHD/IStepperCmd.h"

namespace UHD {

class CStepperCmdNoMove : public IStepperCmd {
public:
    // position: the axis handler's current position in steps (borrowed).
    CStepperCmdNoMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                      MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, const int* position);

    bool merge(IStepperCmd*) override { return false; }
    int getTargetPosition() override { return *m_position; }
    int getMoveTimeUs() override { return 0; }
    int getDistance() override { return 0; }
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override;

private:
    const int* m_position;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
};

} // namespace UHD
