#pragma once
// Moves the stepper "StepperName" by "Steps" (a session variable or a number; the sign gives the
// direction) until the edge "EndCondition" ("PositiveEdge", "NegativeEdge" or "BothEdges") of
// the digital input "DigitalInput" (none when empty), and succeeds when the stepper reports the
// end of the move, with the steps it made after the edge in the session variable
// "RemainingStepsToSensor". Failures (Error traces): an end condition not in the list, "Invalid
// Endcondition for <StepperName>", before the stepper is looked at; no stepper, "Invalid Stepper
// <StepperName>"; "Steps" neither variable nor number, "Steps-Variable: <Steps> not defined!";
// "doPrepareMotion for Stepper <StepperName> failed"; a move refused (a stepper that cannot
// record so long a move, say), "doExecuteMotion for Stepper <StepperName> failed"; no report
// within 5000 ms, "Stepper: <StepperName> reached timeout!". The input is checked and opened.
// Thread: as AStepperMotionCmd.
#include "io/IOPI/commands/AStepperMotionCmd.h"

#include <string>

namespace IOPI {

class IDigitalInput;

class CCmdIOPStepperMoveToSensor : public AStepperMotionCmd {
public:
    class CStepperMotionToSensorCB;

    static constexpr const char* kClassName = "CCmdIOPStepperMoveToSensor";
    static void registerClass();

    CCmdIOPStepperMoveToSensor();
    ~CCmdIOPStepperMoveToSensor() override;

    const char* getName() const override { return kClassName; }
    // "StepperName", "Steps", "EndCondition", "DigitalInput", "RemainingStepsToSensor": text each.
    void serialize(SERI::ISerContext& context) override;

protected:
    const std::string& stepperName() const override { return m_stepperName; }
    std::unique_ptr<AStepperMotion> createMotion(FwThread* thread) override;
    void onPrepare() override;
    void doExecute() override;

private:
    // The report of the end of the move, on the session's thread.
    void completeMove(std::int32_t stepsAfterEdge);

    std::string m_digitalInputName;
    std::string m_endCondition;
    std::string m_remainingStepsToSensor;
    std::string m_stepperName;
    std::string m_steps;
    // Borrowed from the registry.
    IDigitalInput* m_digitalInput = nullptr;
};

} // namespace IOPI
