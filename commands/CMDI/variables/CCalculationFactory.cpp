/*
 * Holds one stateless operator object per symbol and finds it by that symbol. Macros generate the
 * classes in three kinds, which differ in what they refuse: arithmetic refuses a result that is
 * not finite, whole-number operators refuse operands that are not finite, and comparisons and
 * choices accept everything. The constructor fills the table once, after which it is only read. A
 * caller gets its operator from getCalculation, turns each operand text into a number with
 * getOperand, and may use the result only when calculate answers true.
 */
#include "commands/CMDI/variables/CCalculationFactory.h"

#include "commands/CMDI/variables/VariableConversions.h"
#include "serialisation/SERI/NumberText.h"

#include <cmath>
#include <cstdint>

namespace CMDI {

namespace {

// Whole-number operands: truncated toward zero, their low 32 bits as a signed number. An operand
// that is not finite has no whole value.
bool toWholes(double first, double second, std::int32_t& a, std::int32_t& b)
{
    // Tested before the conversion, since an infinity or a NaN has no integer part to take the low
    // bits of. On false, a and b keep their values.
    if (!std::isfinite(first) || !std::isfinite(second)) {
        return false;
    }
    // Larger numbers wrap instead of failing: 4294967295 has all 32 low bits set and becomes -1,
    // and 2147483648 becomes -2147483648. Fractions are cut, so -3.7 becomes -3.
    a = static_cast<std::int32_t>(toLow32Bits(first));
    b = static_cast<std::int32_t>(toLow32Bits(second));
    return true;
}

// Comparisons answer with a number, so their result can be stored in a variable and calculated
// with like any other. A NaN operand gives 0 for each of them except "!=", which gives 1.
double flag(bool value)
{
    return value ? 1.0 : 0.0;
}

// A result of the arithmetic operators counts only when it is a finite number.
bool finite(double value, double& result)
{
    // On refusal result is left untouched, so the caller's earlier value survives. For example
    // 1e308 * 10 overflows to infinity and is refused.
    if (!std::isfinite(value)) {
        return false;
    }
    result = value;
    return true;
}

} // namespace

// The operators on doubles: the result is the expression of a and b.
#define CMDI_DOUBLE_CALCULATION(Class, symbol, expression)                                                             \
    class CCalculationFactory::Class : public ICalculation {                                                           \
    public:                                                                                                            \
        Class() : ICalculation(symbol) {}                                                                              \
        bool calculate(double a, double b, double& result) const override                                              \
        {                                                                                                              \
            result = (expression);                                                                                     \
            return true;                                                                                               \
        }                                                                                                              \
    };

// The arithmetic operators: a result that is not finite (overflow, a zero divisor) is refused.
#define CMDI_ARITHMETIC_CALCULATION(Class, symbol, expression)                                                         \
    class CCalculationFactory::Class : public ICalculation {                                                           \
    public:                                                                                                            \
        Class() : ICalculation(symbol) {}                                                                              \
        bool calculate(double a, double b, double& result) const override { return finite((expression), result); }     \
    };

// The operators on whole numbers x and y; the signed 32-bit result becomes a double.
#define CMDI_WHOLE_CALCULATION(Class, symbol, expression)                                                              \
    class CCalculationFactory::Class : public ICalculation {                                                           \
    public:                                                                                                            \
        Class() : ICalculation(symbol) {}                                                                              \
        bool calculate(double a, double b, double& result) const override                                              \
        {                                                                                                              \
            std::int32_t x = 0;                                                                                        \
            std::int32_t y = 0;                                                                                        \
            if (!toWholes(a, b, x, y)) {                                                                               \
                return false;                                                                                          \
            }                                                                                                          \
            result = static_cast<double>(static_cast<std::int32_t>(expression));                                       \
            return true;                                                                                               \
        }                                                                                                              \
    };

// Each of these lines defines one of the nested classes that the header only declares. The class
// can be found by its symbol only after the constructor below has added an object of it.
CMDI_ARITHMETIC_CALCULATION(CAddition, "+", a + b)
CMDI_ARITHMETIC_CALCULATION(CSubtraction, "-", a - b)
CMDI_ARITHMETIC_CALCULATION(CMultiplication, "*", a* b)
// A zero divisor gives an infinity or a NaN, which finite refuses.
CMDI_ARITHMETIC_CALCULATION(CDivision, "/", a / b)
CMDI_WHOLE_CALCULATION(CConjunction, "&", x& y)
CMDI_WHOLE_CALCULATION(CDisjunction, "|", x | y)
CMDI_WHOLE_CALCULATION(CExclusiveDisjunction, "^", x ^ y)
CMDI_WHOLE_CALCULATION(CNAND, "!&", (x & y) == 0 ? 1 : 0)
CMDI_WHOLE_CALCULATION(CNOR, "!|", (x | y) == 0 ? 1 : 0)
CMDI_DOUBLE_CALCULATION(CEqual, "==", flag(a == b))
CMDI_DOUBLE_CALCULATION(CGreater, ">", flag(a > b))
CMDI_DOUBLE_CALCULATION(CSmaller, "<", flag(a < b))
CMDI_DOUBLE_CALCULATION(CSmallerEqual, "<=", flag(a <= b))
CMDI_DOUBLE_CALCULATION(CGreaterEqual, ">=", flag(a >= b))
CMDI_DOUBLE_CALCULATION(CUnEqual, "!=", flag(a != b))
CMDI_DOUBLE_CALCULATION(CTakeSmaller, "=<", a < b ? a : b)
CMDI_DOUBLE_CALCULATION(CTakeGreater, "=>", a > b ? a : b)

#undef CMDI_DOUBLE_CALCULATION
#undef CMDI_ARITHMETIC_CALCULATION
#undef CMDI_WHOLE_CALCULATION

// The remainder of whole a by whole b, with the sign of a. A divisor that truncates to 0 is
// refused instead of trapping; the one quotient that overflows 32 bits (the smallest number by
// -1) has the remainder 0, computed without the overflow.
class CCalculationFactory::CModulo : public ICalculation {
public:
    CModulo() : ICalculation("%") {}
    bool calculate(double a, double b, double& result) const override
    {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The test for 0 comes after the truncation, so 5 % 0.5 is refused although 0.5 itself is
        // not 0. With 7.9 and 3.2 the operands become 7 and 3, and the result is 1; -7 % 3 gives
        // -1.
        if (!toWholes(a, b, x, y) || y == 0) {
            return false;
        }
        // Every whole number leaves 0 when divided by -1, so the shortcut changes no result.
        result = y == -1 ? 0.0 : static_cast<double>(x % y);
        return true;
    }
};

// Stands in for a symbol that is not in the table, so callers need no null test: they see a
// calculation that is refused. It is kept outside the table, in m_unknown.
class CCalculationFactory::CUnknownCalculation : public ICalculation {
public:
    CUnknownCalculation() : ICalculation("") {}
    bool calculate(double, double, double&) const override { return false; }
};

CCalculationFactory& CCalculationFactory::getInstance()
{
    // Made on first use; the initialisation of a function's static is thread-safe.
    static CCalculationFactory* instance = new CCalculationFactory;
    // As the instance is never deleted, a command may keep a pointer to an operator for as long as
    // it likes.
    return *instance;
}

CCalculationFactory::CCalculationFactory() : m_unknown(std::make_unique<CUnknownCalculation>())
{
    // The key is the operator's own symbol, so table and object cannot disagree. emplace keeps the
    // first entry: a second operator with the same symbol would be dropped without a sign.
    auto add = [this](std::unique_ptr<ICalculation> calculation) {
        std::string symbol = calculation->getSymbol();
        m_calculations.emplace(std::move(symbol), std::move(calculation));
    };
    // An operator without a line here still compiles, but its symbol then gets the unknown
    // calculation and every use of it fails.
    add(std::make_unique<CAddition>());
    add(std::make_unique<CSubtraction>());
    add(std::make_unique<CMultiplication>());
    add(std::make_unique<CDivision>());
    add(std::make_unique<CModulo>());
    add(std::make_unique<CConjunction>());
    add(std::make_unique<CDisjunction>());
    add(std::make_unique<CExclusiveDisjunction>());
    add(std::make_unique<CEqual>());
    add(std::make_unique<CGreater>());
    add(std::make_unique<CSmaller>());
    add(std::make_unique<CSmallerEqual>());
    add(std::make_unique<CGreaterEqual>());
    add(std::make_unique<CUnEqual>());
    add(std::make_unique<CTakeSmaller>());
    add(std::make_unique<CTakeGreater>());
    add(std::make_unique<CNAND>());
    add(std::make_unique<CNOR>());
}

CCalculationFactory::~CCalculationFactory() = default;

const CCalculationFactory::ICalculation& CCalculationFactory::getCalculation(const std::string& symbol) const
{
    // The order of the characters matters: with 3 and 5, "<=" compares and gives 1, while "=<"
    // takes the smaller and gives 3.
    auto found = m_calculations.find(symbol);
    return found != m_calculations.end() ? *found->second : *m_unknown;
}

bool CCalculationFactory::getOperand(const CCmdSession::CVariableContext* variables, const std::string& text,
                                     double& value)
{
    // The variable comes first, so a variable named "12" hides the number 12. Without a context
    // only the number remains.
    if (variables != nullptr && variables->getVariable(text, value)) {
        return true;
    }
    // A name that is no variable but begins with digits still counts as a number: "2nd" gives 2.
    return SERI::scanDouble(text.c_str(), value);
}

} // namespace CMDI
