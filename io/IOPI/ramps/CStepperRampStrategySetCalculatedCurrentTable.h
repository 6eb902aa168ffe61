#pragma once
// Stores a 32-entry coil-current table in the callback's slot "TableIdx", built when the node is
// read: a sine and a cosine period scaled by "CurrentFactor" (0 ... 1) to 255, forwards or
// ("ReverseOrder") backwards. Each entry holds |cosine| in bits 24 to 31, |sine| in bits 16 to
// 23 and sign flags in the low byte. No step, no time. Thread and ownership: see
// IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampStrategySetCalculatedCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategySetCalculatedCurrentTable";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

protected:
    // Builds the table; a factor outside 0 ... 1 fails the node.
    bool finishReading(std::string& problem) override;

private:
    std::uint16_t m_tableIdx = 0;
    double m_currentFactor = 1.0;
    bool m_reverseOrder = false;
    std::vector<std::uint32_t> m_table;
};

} // namespace IOPI
