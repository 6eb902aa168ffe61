#pragma once
// The statechart through which a stepper script command hears the end of a move: the stepper's
// callback, on whatever thread the stepper calls it (inside the call that started the move, at
// the latest), posts the object's own motion event to itself; in state working the event runs
// the command's completion on the command's session thread, and the statechart stays there.
// Package-internal. Thread: the session's (the posting from any). Owned by its command.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IopiEvents.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>

class FwThread;

namespace IOPI {

class AStepperMotion : public FwReactive {
public:
    ~AStepperMotion() override;

    // The handler of state working; 0 when the event is not the motion event.
    std::int32_t onWorking(std::int32_t eventId);

protected:
    explicit AStepperMotion(FwThread* thread);

    // Posts the motion event; a refused post stops the program.
    void postMotionEvent();
    // The move has ended: the command's completion, on the session's thread.
    virtual void onMotionEvent() = 0;

private:
    // Reused for every report: the event is not deleted after it is consumed.
    evIOPIOnStepperMotorInterrupt m_event;
};

// The leaf working of a motion object's statechart, which takes the motion event.
class AStepperMotionWorking : public FWK::CLeaf<AStepperMotion> {
public:
    AStepperMotionWorking(AStepperMotion* owner, FWK::CRootState* root)
        : CLeaf(owner, root, root, {&AStepperMotion::onWorking, nullptr, nullptr})
    {
    }
};

// The statechart of a motion object: Root, whose default is the leaf Working (an
// AStepperMotionWorking), entered at construction.
// A behaviour that does not start stops the program.
template <class Root, class Working>
class TStepperMotion : public AStepperMotion {
protected:
    explicit TStepperMotion(FwThread* thread) : AStepperMotion(thread), m_working(this, &m_root)
    {
        m_root.setDefault(&m_working);
        setRootState(&m_root);
        TCSI_ASSERT(startBehavior());
    }
    ~TStepperMotion() override { setRootState(nullptr); }

private:
    Root m_root;
    Working m_working;
};

} // namespace IOPI
