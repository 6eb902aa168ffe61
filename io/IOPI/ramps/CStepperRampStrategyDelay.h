#pragma once
// A pause of "DelayUs" microseconds, made of pieces of at most 10000 µs in one block; it takes no
// step. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace IOPI {

class CStepperRampStrategyDelay : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyDelay";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

private:
    std::int32_t m_delayUs = 0;
};

} // namespace IOPI
