#pragma once
// Stores a 16-entry coil-current table in the callback's slot "TableIdx", built when the node is
// read from the current levels of the two coils ("CoilA", "CoilB": 16 values each, -3 ... 3).
// Each entry holds coil A's code in bits 4 to 7 and coil B's in bits 0 to 3: bit 3 of a code is
// the negative phase, its low three bits the current reduction (4: off). No step, no time.
// Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampStrategySetCurrentTableZB2 : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategySetCurrentTableZB2";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 0.
    std::int32_t getSteps() override { return 0; }

protected:
    // Builds the table; coils of another length or a level outside -3 ... 3 fail the node.
    bool finishReading(std::string& problem) override;

private:
    std::uint16_t m_tableIdx = 0;
    std::vector<std::int32_t> m_coilA;
    std::vector<std::int32_t> m_coilB;
    std::vector<std::uint32_t> m_table;
};

} // namespace IOPI
