#pragma once
// Moves the stepper "Name" by "QuaterSteps", forward or back ("Forward"), and stops it at an edge
// of the digital input "DigitalInput" when "EndCondition" names one ("PositiveEdge",
// "NegativeEdge", "BothEdges"; any other text moves without an edge). It succeeds when the
// stepper reports the end of the move, and clears the stepper's stop input then. "MotionMode"
// is read and has no effect. Failures: no stepper, "Invalid Stepper <Name>"; a move the stepper
// cannot prepare, "doPrepareMotion for Stepper <Name> failed" (both Error); a move it refuses to
// run, without a trace; no report within 5000 ms, "Stepper: <Name> reached timeout!" (Error).
// The input is looked up, but neither checked nor opened.
// Thread: as AStepperMotionCmd.
#include "io/IOPI/commands/AStepperMotionCmd.h"

#include <cstdint>
#include <string>

namespace IOPI {

class IDigitalInput;

class CCmdIOPStepperMove : public AStepperMotionCmd {
public:
    class CStepperMove;

    static constexpr const char* kClassName = "CCmdIOPStepperMove";
    static void registerClass();

    CCmdIOPStepperMove();
    ~CCmdIOPStepperMove() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "QuaterSteps": long; "MotionMode": text; "Forward": bool; "EndCondition",
    // "DigitalInput": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    const std::string& stepperName() const override { return m_name; }
    std::unique_ptr<AStepperMotion> createMotion(FwThread* thread) override;
    void onMotionTimedOut() override;
    void onPrepare() override;
    void doExecute() override;

private:
    // The report of the end of the move, on the session's thread.
    void completeMove();

    std::string m_digitalInputName;
    std::string m_endCondition;
    bool m_forward = true;
    std::string m_name;
    std::string m_motionMode;
    std::int32_t m_quaterSteps = 0;
    // Borrowed from the registry.
    IDigitalInput* m_digitalInput = nullptr;
};

} // namespace IOPI
