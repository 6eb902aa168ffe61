#include "emulator/PFE/CalculationNodes.h"

#include <cmath>

namespace PFE {

namespace {
// Computed once at program start, as the machine does.
const double kTwoPi = 4.0 * std::acos(0.0);
} // namespace

double CSinus::compute()
{
    return std::sin(kTwoPi * m_input->getValue()) / 2.0;
}

double CFloatingToDigitalConversion::combine(double value, double denominator)
{
    return std::fmod(std::floor(value * denominator), denominator);
}

double CFloatingToABSignalConversion::combine(double value, double denominator)
{
    return std::fmod(std::fmod(std::floor(value * denominator), denominator), 4.0);
}

void CCondition::resolveInputs()
{
    m_condition = addInput("Condition");
    m_trueValue = addInput("TrueValue");
    m_falseValue = addInput("FalseValue");
}

void CExpressionReference::resolveInputs()
{
    std::string name;
    if (readString("ReferencedExpression", name)) {
        m_referenced = findReferencedExpression(name);
        addInputNode(m_referenced);
    }
}

} // namespace PFE
