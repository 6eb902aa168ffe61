#pragma once
// Stores the coil-current table "Table" (32-bit words) in the callback's slot "TableIdx"; no
// step, no time. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampStrategySetCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategySetCurrentTable";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

protected:
    // Takes the words of the table read.
    bool finishReading(std::string& problem) override;

private:
    std::uint16_t m_tableIdx = 0;
    std::vector<std::int32_t> m_values;
    // The table as the callback takes it.
    std::vector<std::uint32_t> m_table;
};

} // namespace IOPI
