#pragma once
// Two stepper commands run as one: the first is prepared when the composite is, and executed when
// the composite's trigger fires; when it is done the second is prepared and executed at once,
// without a trigger, and the composite is done when the second is. A calibration followed by a
// move is the usual pair. A failure of either ends the composite as failed. The composite owns
// both commands and hands its trigger to them.
// Thread: a statechart on the framework thread given to it (the axis handler's); it posts only
// to itself.
#include "io/UHD/CStepperCmdReactive.h"
#include "io/UHD/IStepperCmd.h"

#include <cstdint>

class FwThread;

namespace UHD {

class CStepperCmdComposite : public CStepperCmdReactive, public IStepperCmd {
public:
    // Takes both commands, which must be given, as must the thread (programming errors). The
    // trigger may be null.
    CStepperCmdComposite(IStepperCmdTrigger* trigger, IStepperCmd* first, IStepperCmd* second, FwThread* thread);
    ~CStepperCmdComposite() override;

    // IStepperCmd. execute and prepare post to the composite's statechart.
    void execute() override;
    void prepare() override;
    // Merges another composite pairwise, else a single command into the second (the first never
    // takes one: it would run before the second).
    bool merge(IStepperCmd* newer) override;
    // The second command's target.
    int getTargetPosition() override;
    // The move times of both commands together.
    int getMoveTimeUs() override;
    int getDistance() override { return 0; }
    // Always empty.
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override;

    // IStepperCmdCB: the sub-commands' reports post, except their trigger's, which the
    // composite's own trigger stands for.
    void onCmdTriggered() override {}

    IStepperCmd* getFirst() const { return m_first; }
    IStepperCmd* getSecond() const { return m_second; }

    // State handlers; 0 when the event is not theirs.
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onPreparingCmd1(std::int32_t eventId);
    std::int32_t onCmd1Prepared(std::int32_t eventId);
    std::int32_t onExecutingCmd1(std::int32_t eventId);
    std::int32_t onPreparingCmd2(std::int32_t eventId);
    std::int32_t onExecutingCmd2(std::int32_t eventId);

private:
    using Leaf = FWK::CLeaf<CStepperCmdComposite>;

    // Handles a sub-command's failure in every state that has a sub-command at work.
    std::int32_t failWhenFailed(std::int32_t eventId);

    IStepperCmd* m_first;
    IStepperCmd* m_second;

    Leaf m_idle;
    Leaf m_preparingCmd1;
    Leaf m_cmd1Prepared;
    Leaf m_executingCmd1;
    Leaf m_preparingCmd2;
    Leaf m_executingCmd2;
    Leaf m_done;
};

} // namespace UHD
