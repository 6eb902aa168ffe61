/*
 * Runs a stepper move that may stop at an edge of a digital input. Preparation looks up the
 * stepper and the input; doExecute plans the move, starts it together with a timeout and returns.
 * A report through either callback posts an event, whose handling on the session's thread ends the
 * run in completeMove. The stop input lives in the stepper and would outlast the run, so both
 * completion and timeout take it away.
 */
#include "io/IOPI/commands/CCmdIOPStepperMove.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/commands/AStepperMotion.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/commands/StepperEndConditions.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace IOPI {

class CStepperMove_ROOT : public FWK::CRootState {};

class CStepperMove_working : public AStepperMotionWorking {
public:
    using AStepperMotionWorking::AStepperMotionWorking;
};

// Hears the end of the move either way the stepper reports it.
class CCmdIOPStepperMove::CStepperMove : public TStepperMotion<CStepperMove_ROOT, CStepperMove_working>,
                                         public IInterruptCB,
                                         public IStepper::IStepperMotionDoneCB {
public:
    CStepperMove(FwThread* thread, CCmdIOPStepperMove& command) : TStepperMotion(thread), m_command(command) {}

    void onInterrupt() override { postMotionEvent(); }
    // Both arguments are dropped, so a reported end counts as success whatever they say. If both
    // callbacks report the same move, the second finds the run over.
    void onMotionDone(bool, std::int32_t) override { postMotionEvent(); }

protected:
    void onMotionEvent() override { m_command.completeMove(); }

private:
    CCmdIOPStepperMove& m_command;
};

void CCmdIOPStepperMove::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPStepperMove>);
}

CCmdIOPStepperMove::CCmdIOPStepperMove() = default;

CCmdIOPStepperMove::~CCmdIOPStepperMove() = default;

void CCmdIOPStepperMove::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "QuaterSteps", m_quaterSteps);
    SERI::addSimple(context, "MotionMode", m_motionMode);
    SERI::addSimple(context, "Forward", m_forward);
    SERI::addSimple(context, "EndCondition", m_endCondition);
    SERI::addSimple(context, "DigitalInput", m_digitalInputName);
}

std::unique_ptr<AStepperMotion> CCmdIOPStepperMove::createMotion(FwThread* thread)
{
    return std::make_unique<CStepperMove>(thread, *this);
}

void CCmdIOPStepperMove::onPrepare()
{
    findStepper();
    if (m_digitalInput == nullptr && !m_digitalInputName.empty()) {
        m_digitalInput = IDigitalInput::fromIOPoint(findRegisteredPoint(m_digitalInputName));
    }
}

void CCmdIOPStepperMove::doExecute()
{
    auto& callback = static_cast<CStepperMove&>(motion());
    int edge = IStepper::kNoEdge;
    // The result is ignored because an unlisted text means a move without an edge: edge then stays
    // kNoEdge.
    findStepperEndCondition(m_endCondition, edge);
    if (!hasStepper() || !hasInputFor(edge, m_digitalInput, m_digitalInputName)) {
        return;
    }
    // A move the stepper cannot prepare is no move: reported, never run with the last one's plan.
    // The one count without a negative in 32 bits takes the nearest.
    const std::int32_t backward = m_quaterSteps == INT32_MIN ? INT32_MAX : -m_quaterSteps;
    // With a count of 200, forward plans 200 and backward -200; with -200, backward plans 200. The
    // 0 leaves the time to the ramp strategy.
    if (!prepareMotion(m_forward ? m_quaterSteps : backward, 0)) {
        return;
    }
    if (!m_stepper->moveUntilInput(edge, m_digitalInput, &callback)) {
        notifyFailed();
        return;
    }
    startTimeout(kMotionTimeoutMs);
}

void CCmdIOPStepperMove::onMotionTimedOut()
{
    m_stepper->setStopInput(IStepper::kNoEdge, nullptr);
}

void CCmdIOPStepperMove::completeMove()
{
    // A late report must not clear a stop input that a later command may have set.
    if (!isRunning()) {
        return;
    }
    // Cleared before success is notified, so that what follows the run does not meet this move's
    // edge.
    m_stepper->setStopInput(IStepper::kNoEdge, nullptr);
    notifySuccessful();
}

} // namespace IOPI
