/*
 * Runs a stepper move towards a sensor edge and stores how far the stepper went past it. doExecute
 * checks the settings in turn, starts the move and returns; the report comes later on the
 * stepper's thread. onMotionDone keeps the step count and posts an event, and on the session's
 * thread onMotionEvent takes the count to completeMove, which writes the variable and ends the
 * run.
 */
#include "io/IOPI/commands/CCmdIOPStepperMoveToSensor.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/commands/AStepperMotion.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/commands/StepperEndConditions.h"
#include "serialisation/SERI/AddSimple.h"

#include <atomic>
#include <cstdint>

namespace IOPI {

class CStepperMotionToSensorCB_ROOT : public FWK::CRootState {};

class CStepperMotionToSensorCB_working : public AStepperMotionWorking {
public:
    using AStepperMotionWorking::AStepperMotionWorking;
};

// Keeps the steps after the edge of the last report for the command.
class CCmdIOPStepperMoveToSensor::CStepperMotionToSensorCB
    : public TStepperMotion<CStepperMotionToSensorCB_ROOT, CStepperMotionToSensorCB_working>,
      public IStepper::IStepperMotionDoneCB {
public:
    CStepperMotionToSensorCB(FwThread* thread, CCmdIOPStepperMoveToSensor& command)
        : TStepperMotion(thread), m_command(command)
    {
    }

    void onMotionDone(bool, std::int32_t stepsAfterEdge) override
    {
        // Stored before the event is posted, since the event carries no count: for a report of 12,
        // the store keeps 12, onMotionEvent loads 12 and the variable becomes 12. Posted first,
        // the event could be handled with the count of an earlier report.
        m_stepsAfterEdge.store(stepsAfterEdge);
        postMotionEvent();
    }

protected:
    void onMotionEvent() override { m_command.completeMove(m_stepsAfterEdge.load()); }

private:
    // Written on the stepper's thread, read on the session's.
    std::atomic<std::int32_t> m_stepsAfterEdge{0};
    CCmdIOPStepperMoveToSensor& m_command;
};

void CCmdIOPStepperMoveToSensor::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPStepperMoveToSensor>);
}

CCmdIOPStepperMoveToSensor::CCmdIOPStepperMoveToSensor() = default;

CCmdIOPStepperMoveToSensor::~CCmdIOPStepperMoveToSensor() = default;

void CCmdIOPStepperMoveToSensor::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StepperName", m_stepperName);
    SERI::addSimple(context, "Steps", m_steps);
    SERI::addSimple(context, "EndCondition", m_endCondition);
    SERI::addSimple(context, "DigitalInput", m_digitalInputName);
    SERI::addSimple(context, "RemainingStepsToSensor", m_remainingStepsToSensor);
}

std::unique_ptr<AStepperMotion> CCmdIOPStepperMoveToSensor::createMotion(FwThread* thread)
{
    return std::make_unique<CStepperMotionToSensorCB>(thread, *this);
}

void CCmdIOPStepperMoveToSensor::onPrepare()
{
    findStepper();
    // An empty name is left without a lookup, and an input found earlier is neither searched nor
    // opened again.
    if (m_digitalInput == nullptr && !m_digitalInputName.empty()) {
        m_digitalInput = IDigitalInput::fromIOPoint(findRegisteredPoint(m_digitalInputName));
        checkAndOpen(m_digitalInput);
    }
}

void CCmdIOPStepperMoveToSensor::doExecute()
{
    auto& callback = static_cast<CStepperMotionToSensorCB&>(motion());
    int edge = IStepper::kNoEdge;
    // Unlike in CCmdIOPStepperMove, an unlisted text ends the run here, before anything moves.
    if (!findStepperEndCondition(m_endCondition, edge)) {
        notifyFailed("Invalid Endcondition for " + m_stepperName);
        return;
    }
    if (!hasStepper() || !hasInputFor(edge, m_digitalInput, m_digitalInputName)) {
        return;
    }
    // A count that is not there is no move of 0 steps.
    std::int32_t steps = 0;
    if (!readNumber(m_steps, "Steps", steps)) {
        notifyFailed();
        return;
    }
    // This command has no setting for the time; 0 leaves it to the ramp strategy.
    if (!prepareMotion(steps, 0)) {
        return;
    }
    if (!m_stepper->moveUntilInput(edge, m_digitalInput, &callback)) {
        failMove();
        return;
    }
    startTimeout(kMotionTimeoutMs);
}

void CCmdIOPStepperMoveToSensor::completeMove(std::int32_t stepsAfterEdge)
{
    // After a timeout the variable keeps its value, since a late report is dropped here.
    if (isRunning()) {
        succeedWithVariable(m_remainingStepsToSensor, stepsAfterEdge);
    }
}

} // namespace IOPI
