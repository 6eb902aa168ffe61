#pragma once
// A ramp of fixed step times run backwards: the direction is inverted around the block of its
// steps, each of which raises the steps left. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/CStepperRampStrategySimpleRamp.h"

namespace IOPI {

class CStepperRampStrategySimpleRampInvertedDirection : public CStepperRampStrategySimpleRamp {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategySimpleRampInvertedDirection";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // Minus the number of entries.
    std::int32_t getSteps() override;
};

} // namespace IOPI
