// The calculation operators of scripts: every symbol on whole numbers, fractions, operand texts
// that begin with digits and undefined variables, as one table; the comparisons and logical
// operators answer 1 or 0; arithmetic faults (zero divisors, overflow, operands without a whole
// value) compute nothing instead of trapping; unknown symbols get the operator that always
// refuses; and operand texts resolve to a variable first, else to the number they begin with.
#include "commands/CMDI/variables/CCalculationFactory.h"
#include "commands/CMDI/variables/CVariableContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using CMDI::CCalculationFactory;
using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

constexpr double kNoResult = -12345.0;

// Resolves both operand texts against the variables and applies the symbol; kNoResult when an
// operand is not resolved or the operator refuses.
double compute(const Variables& variables, const std::string& first, const std::string& symbol,
               const std::string& second)
{
    double a = 0;
    double b = 0;
    if (!CCalculationFactory::getOperand(&variables, first, a) ||
        !CCalculationFactory::getOperand(&variables, second, b)) {
        return kNoResult;
    }
    double result = kNoResult;
    if (!CCalculationFactory::getInstance().getCalculation(symbol).calculate(a, b, result)) {
        return kNoResult;
    }
    return result;
}

} // namespace

TEST(CCalculationFactory, EveryOperatorOnWholeNumbersFractionsTextsAndVariables)
{
    Variables variables;
    variables.setVariable("six", 6);
    variables.setVariable("half", 0.5);
    variables.setVariable("minus7", -7);
    variables.setVariable("2.5", 100); // a variable named like a number wins over the number

    struct Case {
        const char* a;
        const char* op;
        const char* b;
        double want;
    };
    const Case cases[] = {
        {"2", "+", "3", 5},
        {"six", "+", "half", 6.5},
        {"12abc", "+", "1", 13}, // the text's leading number
        {"  4", "-", "6", -2},   // leading blanks skipped
        {"six", "*", "-1.5", -9},
        {"7", "/", "2", 3.5},
        {"1", "+", "2.5", 101},
        {"7", "%", "3", 1},
        {"minus7", "%", "3", -1},
        {"7.9", "%", "3.2", 1}, // 7 by 3
        {"7", "%", "-3", 1},    // the sign of the first operand
        {"6", "&", "3", 2},
        {"6", "|", "3", 7},
        {"6", "^", "3", 5},
        {"-1", "&", "255", 255},
        {"4294967297", "|", "0", 1}, // whole numbers keep their low 32 bits
        {"6", "!&", "1", 1},
        {"6", "!&", "2", 0},
        {"0", "!|", "0", 1},
        {"1", "!|", "0", 0},
        {"six", "==", "6", 1},
        {"six", "==", "6.0000001", 0},
        {"six", "!=", "6.0000001", 1},
        {"5", ">", "5", 0},
        {"5.1", ">", "5", 1},
        {"4", "<", "5", 1},
        {"5", "<=", "5", 1},
        {"6", "<=", "5", 0},
        {"5", ">=", "5", 1},
        {"4", ">=", "5", 0},
        {"3", "=<", "5", 3},
        {"4", "=<", "4", 4},
        {"3", "=>", "5", 5},
        {"half", "=>", "-2", 0.5},
        // Undefined variables and texts without a leading number resolve to nothing.
        {"nobody", "+", "1", kNoResult},
        {"1", "+", "", kNoResult},
        {"x12", "+", "1", kNoResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        EXPECT_EQ(compute(variables, c.a, c.op, c.b), c.want);
    }
}

TEST(CCalculationFactory, ArithmeticFaultsComputeNothingInsteadOfTrapping)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* op;
        double a;
        double b;
    };
    const Case faults[] = {
        {"/", 1, 0},
        {"/", 0, 0},
        {"/", -1, 0},
        {"%", 7, 0},
        {"%", 7, 0.9},
        {"*", 1e308, 10},
        {"+", 1.7e308, 1.7e308},
        {"-", inf, 1},
        {"+", nan, 1},
        {"&", inf, 1},
        {"|", 1, nan},
        {"%", nan, 3},
        {"!&", inf, 0},
        {"^", -inf, 1},
    };
    for (const Case& c : faults) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        double result = kNoResult;
        EXPECT_FALSE(CCalculationFactory::getInstance().getCalculation(c.op).calculate(c.a, c.b, result));
    }
    // The one quotient beyond 32 bits: its remainder is 0, computed without the overflow.
    double result = kNoResult;
    ASSERT_TRUE(CCalculationFactory::getInstance().getCalculation("%").calculate(-2147483648.0, -1, result));
    EXPECT_EQ(result, 0);
}

TEST(CCalculationFactory, UnknownSymbolsGetTheOperatorThatAlwaysRefuses)
{
    const CCalculationFactory& factory = CCalculationFactory::getInstance();
    for (const char* symbol : {"+ ", "plus", "", "=", "<>", "&&", "PLUS"}) {
        SCOPED_TRACE(symbol);
        const CCalculationFactory::ICalculation& calculation = factory.getCalculation(symbol);
        double result = kNoResult;
        EXPECT_FALSE(calculation.calculate(1, 2, result));
        EXPECT_EQ(result, kNoResult);
        EXPECT_EQ(calculation.getSymbol(), "");
    }
    // Eighteen symbols, each served by its own shared operator that knows its symbol.
    int known = 0;
    for (const char* symbol :
         {"+", "-", "*", "/", "%", "&", "|", "^", "==", ">", "<", "<=", ">=", "!=", "=<", "=>", "!&", "!|"}) {
        EXPECT_EQ(factory.getCalculation(symbol).getSymbol(), symbol);
        EXPECT_EQ(&factory.getCalculation(symbol), &factory.getCalculation(symbol));
        ++known;
    }
    EXPECT_EQ(known, 18);
}

TEST(CCalculationFactory, OperandWithoutAnyVariablesIsTheNumberAndAnUnresolvedOneLeavesTheValue)
{
    double value = 42;
    EXPECT_TRUE(CCalculationFactory::getOperand(nullptr, "1.5e2xyz", value));
    EXPECT_EQ(value, 150);
    value = 42;
    EXPECT_FALSE(CCalculationFactory::getOperand(nullptr, "abc", value));
    EXPECT_EQ(value, 42);
    Variables variables;
    variables.setVariable("Abc", 3);
    EXPECT_FALSE(CCalculationFactory::getOperand(&variables, "abc", value)) << "names are case-sensitive";
    EXPECT_TRUE(CCalculationFactory::getOperand(&variables, "Abc", value));
    EXPECT_EQ(value, 3);
}
