#pragma once
// Waits until "Name1" "Comparison" "Name2" holds (operands as the calculations read them: a
// session variable, or the number the text begins with). It tests when run and again at every
// change of either variable; "TimeoutMs" 0 tests once, above 0 waits that long at most, below 0
// without limit. Without session variables, or when the time-out expires, it fails.
// Thread: as every command; changes and the time-out arrive on the session's thread.
#include "commands/CMDI/variables/AVariableCondition.h"
#include "commands/CMDI/variables/CCalculationFactory.h"

#include <cstdint>
#include <string>

namespace CMDI {

class CCmdCompareVariable : public AVariableCondition {
public:
    static constexpr const char* kClassName = "CCmdCompareVariable";
    static void registerClass();

    CCmdCompareVariable();
    ~CCmdCompareVariable() override;

    // Reads the attributes, then looks the comparison up once.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "Name1": text; "Comparison": text; "Name2": text.
    void serialize(SERI::ISerContext& context) override;

    void variableChanged(const std::string& name, double value) override;

protected:
    void doExecute() override;

private:
    // Whether the comparison holds now; an operand not found or a comparison that fails is traced.
    bool test();

    std::int32_t m_timeoutMs = 0;
    std::string m_name1;
    std::string m_comparisonName;
    std::string m_name2;
    const CCalculationFactory::ICalculation* m_comparison;
};

} // namespace CMDI
