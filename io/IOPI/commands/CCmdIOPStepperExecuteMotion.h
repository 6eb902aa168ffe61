#pragma once
// Moves the stepper "StepperName" by "Steps" within "MaxTimeUs" microseconds (each a session
// variable or a number; the sign of the steps gives the direction) and succeeds when the stepper
// reports the end of the move. Failures (Error traces): no stepper, "Invalid Stepper
// <StepperName>"; "Steps" neither variable nor number, "Steps-Variable: <Steps> not defined!";
// "doPrepareMotion for Stepper <StepperName> failed"; "doExecuteMotion for Stepper <StepperName>
// failed"; no report within 5000 ms, "Stepper: <StepperName> reached timeout!". A "MaxTimeUs"
// that is neither is traced as "MaxTimeUs-Variable: <MaxTimeUs> not defined!" (Error) and the
// move gets 0 microseconds, which leaves the time to the ramp strategy.
// Thread: as AStepperMotionCmd.
#include "io/IOPI/commands/AStepperMotionCmd.h"

#include <string>

namespace IOPI {

class CCmdIOPStepperExecuteMotion : public AStepperMotionCmd {
public:
    class CStepperMotionCB;

    static constexpr const char* kClassName = "CCmdIOPStepperExecuteMotion";
    static void registerClass();

    CCmdIOPStepperExecuteMotion();
    ~CCmdIOPStepperExecuteMotion() override;

    const char* getName() const override { return kClassName; }
    // "StepperName", "Steps", "MaxTimeUs": text each.
    void serialize(SERI::ISerContext& context) override;

protected:
    const std::string& stepperName() const override { return m_stepperName; }
    std::unique_ptr<AStepperMotion> createMotion(FwThread* thread) override;
    void onPrepare() override;
    void doExecute() override;

private:
    // The report of the end of the move, on the session's thread.
    void completeMove();

    std::string m_maxTimeUs;
    std::string m_stepperName;
    std::string m_steps;
};

} // namespace IOPI
