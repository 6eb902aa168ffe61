#pragma once
// Sets the step size of the following steps ("StepDivisor": 1 full, 2 half, 4 quarter, 8 eighth
// step); no step, no time. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace IOPI {

class CStepperRampStrategyUseStepDivisor : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyUseStepDivisor";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

private:
    std::uint16_t m_stepDivisor = 0;
};

} // namespace IOPI
