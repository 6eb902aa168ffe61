#pragma once
// The operators that scripts compute and compare with: one shared object per symbol ("+", ">=",
// "=<", ...), each working on two doubles. An unknown symbol gets the operator that computes
// nothing, so that the calling command fails. Also reads an operand text: a session variable of
// that name, or else the number the text begins with.
// Thread: any; the operators hold no state. One instance for the process, made on first use and
// never deleted.
#include "commands/CMDI/variables/CVariableContext.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace CMDI {

class CCalculationFactory {
public:
    // One operator. calculate answers whether it computed a result: false for an arithmetic fault
    // (a zero divisor, a result that is not a finite number, a whole-number operator given an
    // operand that is not finite) and for the unknown calculation.
    class ICalculation {
    public:
        virtual ~ICalculation() = default;
        virtual bool calculate(double first, double second, double& result) const = 0;
        std::string getSymbol() const { return m_symbol; }

    protected:
        explicit ICalculation(std::string symbol) : m_symbol(std::move(symbol)) {}

    private:
        std::string m_symbol;
    };

    class CAddition;
    class CSubtraction;
    class CMultiplication;
    class CDivision;
    class CModulo;
    class CConjunction;
    class CDisjunction;
    class CExclusiveDisjunction;
    class CEqual;
    class CGreater;
    class CSmaller;
    class CSmallerEqual;
    class CGreaterEqual;
    class CUnEqual;
    class CTakeSmaller;
    class CTakeGreater;
    class CNAND;
    class CNOR;
    class CUnknownCalculation;

    static CCalculationFactory& getInstance();

    // The operator of the symbol (exact, letter case counts), or the unknown calculation. The
    // object belongs to the factory.
    const ICalculation& getCalculation(const std::string& symbol) const;

    // The operand's value: the variable of that exact name when the context (may be null) holds
    // one, else the decimal number the text begins with (leading blanks skipped, the rest
    // ignored: "12abc" is 12). False, value unchanged, when neither gives a number.
    static bool getOperand(const CCmdSession::CVariableContext* variables, const std::string& text, double& value);

    CCalculationFactory(const CCalculationFactory&) = delete;
    CCalculationFactory& operator=(const CCalculationFactory&) = delete;

private:
    CCalculationFactory();
    ~CCalculationFactory();

    std::unique_ptr<ICalculation> m_unknown;
    std::map<std::string, std::unique_ptr<ICalculation>, std::less<>> m_calculations;
};

} // namespace CMDI
