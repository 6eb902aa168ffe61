#pragma once
// Fixes the table position "ItemIdx" of the next step; no step, no time.
// Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace IOPI {

class CStepperRampStrategyUseCurrentTableItemIndex : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyUseCurrentTableItemIndex";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

private:
    std::uint32_t m_itemIdx = 0;
};

} // namespace IOPI
