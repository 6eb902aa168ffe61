#include "stitch_processor/USP/operands/CEqualOperation.h"

#include "framework/BTI/TextUtilities.h"

namespace USP {

CEqualOperation::CEqualOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CEqualOperation::getDescription()
{
    m_description = "returns true, if the values of OPERAND 1 and OPERAND 2 are the same";
    return m_description;
}

OperandPtr CEqualOperation::makeDeepCopy() const
{
    OperandPtr copy(new CEqualOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CEqualOperation::compute(const double* values, double* destination) const
{
    *destination = BTI::isNearlyEqual(values[0], values[1], kTolerance) ? 1.0 : 0.0;
    return true;
}

} // namespace USP
