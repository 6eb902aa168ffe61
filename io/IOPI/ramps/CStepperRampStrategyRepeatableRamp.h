#pragma once
// Repeats its children as often as they fit into the move's steps: one trial run tells the steps
// and the time of one repetition, and the repetitions go out in blocks of up to 255. Its nominal
// steps are 0. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/CStepperRampStrategyWithChildren.h"

namespace IOPI {

class CStepperRampStrategyRepeatableRamp : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyRepeatableRamp";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    // Nothing when one repetition makes no forward step.
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }
    // A trial run and at least one block.
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
};

} // namespace IOPI
