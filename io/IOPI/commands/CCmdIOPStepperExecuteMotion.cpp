/*
 * Starts a stepper move and lets the run end later, when the stepper reports or the time is up.
 * doExecute hands the motion object to the stepper as its callback; onInterrupt only posts an
 * event, whose handling on the session's thread leads through onMotionEvent to completeMove. The
 * motion object refers back to the command that creates it.
 */
#include "io/IOPI/commands/CCmdIOPStepperExecuteMotion.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/commands/AStepperMotion.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IStepper.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace IOPI {

class CStepperMotionCB_ROOT : public FWK::CRootState {};

class CStepperMotionCB_working : public AStepperMotionWorking {
public:
    using AStepperMotionWorking::AStepperMotionWorking;
};

class CCmdIOPStepperExecuteMotion::CStepperMotionCB
    : public TStepperMotion<CStepperMotionCB_ROOT, CStepperMotionCB_working>,
      public IInterruptCB {
public:
    CStepperMotionCB(FwThread* thread, CCmdIOPStepperExecuteMotion& command)
        : TStepperMotion(thread), m_command(command)
    {
    }

    void onInterrupt() override { postMotionEvent(); }

protected:
    void onMotionEvent() override { m_command.completeMove(); }

private:
    CCmdIOPStepperExecuteMotion& m_command;
};

void CCmdIOPStepperExecuteMotion::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPStepperExecuteMotion>);
}

CCmdIOPStepperExecuteMotion::CCmdIOPStepperExecuteMotion() = default;

CCmdIOPStepperExecuteMotion::~CCmdIOPStepperExecuteMotion() = default;

void CCmdIOPStepperExecuteMotion::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StepperName", m_stepperName);
    SERI::addSimple(context, "Steps", m_steps);
    SERI::addSimple(context, "MaxTimeUs", m_maxTimeUs);
}

std::unique_ptr<AStepperMotion> CCmdIOPStepperExecuteMotion::createMotion(FwThread* thread)
{
    return std::make_unique<CStepperMotionCB>(thread, *this);
}

void CCmdIOPStepperExecuteMotion::onPrepare()
{
    findStepper();
}

void CCmdIOPStepperExecuteMotion::doExecute()
{
    // The cast holds because createMotion makes no other type.
    auto& callback = static_cast<CStepperMotionCB&>(motion());
    if (!hasStepper()) {
        return;
    }
    // A count that is not there is no move of 0 steps.
    std::int32_t steps = 0;
    // readNumber traces a bad text but does not end the run, unlike hasStepper and prepareMotion,
    // after which a plain return is enough.
    if (!readNumber(m_steps, "Steps", steps)) {
        notifyFailed();
        return;
    }
    std::int32_t maxTimeUs = 0;
    // A failure here does not stop the move: maxTimeUs stays 0 and the run goes on.
    readNumber(m_maxTimeUs, "MaxTimeUs", maxTimeUs);
    if (!prepareMotion(steps, maxTimeUs)) {
        return;
    }
    if (!m_stepper->startMotion(&callback)) {
        failMove();
        return;
    }
    startTimeout(kMotionTimeoutMs);
}

void CCmdIOPStepperExecuteMotion::completeMove()
{
    // A report handled after the timeout finds the run over and must not give it a second outcome.
    if (isRunning()) {
        notifySuccessful();
    }
}

} // namespace IOPI
