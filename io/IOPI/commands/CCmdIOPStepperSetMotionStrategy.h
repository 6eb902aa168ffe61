#pragma once
// Gives the stepper "StepperName" the ramp strategy "StrategyName" of the strategy file
// "FileName" (a file of the internal drive) and succeeds; the stepper keeps the strategy alive
// after the tree read from the file is released. Failures (Error traces): no stepper, "Invalid
// Stepper <StepperName>"; a file that does not load, "Invalid Stepper StrategyFile <FileName>";
// no strategy of that name in it, "Invalid Stepper Strategy <StrategyName>".
// Thread: as every command; the file is read on the session's thread.
#include "io/IOPI/commands/AIOPointCmd.h"

#include <string>

namespace IOPI {

class IStepper;

class CCmdIOPStepperSetMotionStrategy : public AIOPointCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPStepperSetMotionStrategy";
    static void registerClass();

    CCmdIOPStepperSetMotionStrategy();
    ~CCmdIOPStepperSetMotionStrategy() override;

    const char* getName() const override { return kClassName; }
    // "StepperName", "FileName", "StrategyName": text each.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void doExecute() override;

private:
    std::string m_fileName;
    std::string m_stepperName;
    std::string m_strategyName;
    // Borrowed from the registry.
    IStepper* m_stepper = nullptr;
};

} // namespace IOPI
