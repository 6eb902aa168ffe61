#pragma once
// The base of the stepper script commands that move a stepper and wait for the end of the move:
// the stepper looked up by name at preparation, the motion object that hears the end of the move
// (made at initialisation on the session's thread, deleted at termination), the failures they
// share and the 5000 ms within which the stepper must report. Package-internal.
// Thread: init, prepare and terminate on the caller's; the rest on the session's.
#include "io/IOPI/commands/AIOPointCmd.h"

#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace IOPI {

class AStepperMotion;
class IDigitalInput;
class IStepper;

class AStepperMotionCmd : public AIOPointCmd {
public:
    ~AStepperMotionCmd() override;

    // How long a move may take before the command fails.
    static constexpr std::int32_t kMotionTimeoutMs = 5000;

protected:
    AStepperMotionCmd();

    // The stepper's name attribute.
    virtual const std::string& stepperName() const = 0;
    // A new motion object bound to the thread.
    virtual std::unique_ptr<AStepperMotion> createMotion(FwThread* thread) = 0;
    // After the timeout's trace, before the failure.
    virtual void onMotionTimedOut() {}

    void onInit() override;
    void onTerminate() override;
    void onTimeout() override;

    // Looks the stepper up by stepperName when the command has none yet, and checks and opens it.
    void findStepper();
    // The motion object; executing without one is a programming error (assertion).
    AStepperMotion& motion();
    // Without a stepper: fails with "Invalid Stepper <name>" and answers false.
    bool hasStepper();
    // An edge to stop at needs the input that shows it: without one, fails with
    // "Invalid DigitalInput <inputName>" and answers false. The stepper would otherwise be asked to
    // watch no input.
    bool hasInputFor(int edge, const IDigitalInput* input, const std::string& inputName);
    // Reads the literal-or-variable number; neither: "<label>-Variable: <text> not defined!"
    // (Error) and false, value left alone.
    bool readNumber(const std::string& text, const char* label, std::int32_t& value) const;
    // prepareMotion; refused: fails with "doPrepareMotion for Stepper <name> failed", false.
    bool prepareMotion(std::int32_t steps, std::int32_t timeUs);
    // Fails with "doExecuteMotion for Stepper <name> failed".
    void failMove();

    // Borrowed from the registry.
    IStepper* m_stepper = nullptr;

private:
    std::unique_ptr<AStepperMotion> m_motion;
};

} // namespace IOPI
