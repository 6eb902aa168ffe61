/*
 * Carries what stepper move commands share, from finding the stepper to failing a move that does
 * not end in time. The motion object exists from initialisation to termination, so a move can be
 * started only in between. The helpers that answer false have already reported the run as failed,
 * except readNumber, which only traces.
 */
#include "io/IOPI/commands/AStepperMotionCmd.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "io/IOPI/commands/AStepperMotion.h"
#include "io/IOPI/points/IStepper.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

AStepperMotionCmd::AStepperMotionCmd() = default;

AStepperMotionCmd::~AStepperMotionCmd() = default;

void AStepperMotionCmd::onInit()
{
    // A repeated initialisation without a termination keeps the motion object it has.
    if (m_motion == nullptr) {
        m_motion = createMotion(getSession()->getThread());
    }
}

void AStepperMotionCmd::onTerminate()
{
    // A later initialisation makes a new one.
    m_motion.reset();
}

void AStepperMotionCmd::onTimeout()
{
    trace("Stepper: " + stepperName() + " reached timeout!", TCSI::kTraceError);
    // Runs before notifyFailed, so that a derived command can react while the run is not yet
    // reported as failed.
    onMotionTimedOut();
    notifyFailed();
}

void AStepperMotionCmd::findStepper()
{
    if (m_stepper == nullptr) {
        m_stepper = IStepper::fromIOPoint(findRegisteredPoint(stepperName()));
        checkAndOpen(m_stepper);
    }
}

AStepperMotion& AStepperMotionCmd::motion()
{
    TCSI_ASSERT(m_motion != nullptr);
    return *m_motion;
}

bool AStepperMotionCmd::hasStepper()
{
    if (m_stepper == nullptr) {
        notifyFailed("Invalid Stepper " + stepperName());
        return false;
    }
    return true;
}

bool AStepperMotionCmd::hasInputFor(int edge, const IDigitalInput* input, const std::string& inputName)
{
    if (edge != IStepper::kNoEdge && input == nullptr) {
        notifyFailed("Invalid DigitalInput " + inputName);
        return false;
    }
    return true;
}

bool AStepperMotionCmd::readNumber(const std::string& text, const char* label, std::int32_t& value) const
{
    // A caller that gets false must still end the run itself, since nothing is notified here.
    if (readNumberOrVariable(text, value) != NumberSource::eNone) {
        return true;
    }
    trace(std::string(label) + "-Variable: " + text + " not defined!", TCSI::kTraceError);
    return false;
}

bool AStepperMotionCmd::prepareMotion(std::int32_t steps, std::int32_t timeUs)
{
    // Dereferences the stepper unchecked, so hasStepper must have answered true earlier in the
    // run.
    if (!m_stepper->prepareMotion(steps, timeUs)) {
        notifyFailed("doPrepareMotion for Stepper " + stepperName() + " failed");
        return false;
    }
    return true;
}

void AStepperMotionCmd::failMove()
{
    notifyFailed("doExecuteMotion for Stepper " + stepperName() + " failed");
}

} // namespace IOPI
