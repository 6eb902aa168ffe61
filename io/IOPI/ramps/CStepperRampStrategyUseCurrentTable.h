#pragma once
// Selects the coil-current table in the callback's slot "TableIdx" for the following steps, in a
// block of its own unless a block is open; no step, no time.
// Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace IOPI {

class CStepperRampStrategyUseCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyUseCurrentTable";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

private:
    std::uint16_t m_tableIdx = 0;
};

} // namespace IOPI
