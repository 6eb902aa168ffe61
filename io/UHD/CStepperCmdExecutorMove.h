#pragma once
// The executor that moves a stepper IO point, found by name: it hands each command's strategy to
// the stepper, plans the command's distance so that the ramp ends 8 ms before the trigger's
// window closes, and starts the motion; the stepper's end-of-motion interrupt reports done. With
// the diagnostic recorder on, every plan is also sent as the list of its step times.
// Thread: the axis handler's; onInterrupt comes from the thread that the stepper reports on (the
// emulated stepper reports before startMotion returns). Owned by the axis handler.
#include "io/IOPI/points/IInterruptCB.h"
#include "io/UHD/IStepperCmdExecutor.h"

#include <memory>
#include <string>

namespace IOPI {
class IStepper;
}

namespace UHD {

class CIOPDiagnosticStepper;

class CStepperCmdExecutorMove : public IStepperCmdExecutor, public IOPI::IInterruptCB {
public:
    // The ramp ends this long before the trigger's window closes (microseconds).
    static constexpr int kWindowReserveUs = 8000;

    // The IO-point registry must exist (a programming error otherwise); the stepper it names
    // stepperName is checked and opened. Without such a stepper (the emulated hardware's
    // configuration lacks it) an Error trace says so and every command fails. diagnostic: also
    // send each plan's step times.
    CStepperCmdExecutorMove(const std::string& stepperName, bool diagnostic);
    ~CStepperCmdExecutorMove() override;

    // Command and callback must be given. A plan that the stepper refuses is reported as failed.
    void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    // The callback must be given; it is stored before the motion starts, since the stepper may
    // report the end before startMotion returns. A start that the stepper refuses is reported as
    // failed.
    void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy) override;

    // The motion has ended: reports it to the stored callback, once.
    void onInterrupt() override;

    const std::string& getStepperName() const { return m_stepperName; }

private:
    std::string m_stepperName;
    std::unique_ptr<CIOPDiagnosticStepper> m_diagnostic;
    IOPI::IStepper* m_stepper = nullptr;
};

} // namespace UHD
