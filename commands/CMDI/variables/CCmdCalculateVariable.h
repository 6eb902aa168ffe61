#pragma once
// Computes "Name1" "Calculation" "Name2" once and stores the result in the session variable
// "NameResult". Each operand is the session variable of that name, or else the number its text
// begins with. An operand that is neither, an unknown calculation or an arithmetic fault (a zero
// divisor, an overflow) fails the command with an Error trace.
// Thread: as every command.
#include "commands/CMDI/variables/CCalculationFactory.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"

#include <string>

namespace CMDI {

class CCmdCalculateVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdCalculateVariable";
    static void registerClass();

    CCmdCalculateVariable();
    ~CCmdCalculateVariable() override;

    // Reads the attributes, then looks the calculation up once.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kClassName; }
    // "NameResult": text; "Name1": text; "Calculation": text; "Name2": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

    // Computes the result into "NameResult" (variables made when missing); what became of it.
    CalculationOutcome calculate();

    std::string m_nameResult;
    std::string m_name1;
    std::string m_calculationName;
    std::string m_name2;

private:
    const CCalculationFactory::ICalculation* m_calculation;
};

} // namespace CMDI
