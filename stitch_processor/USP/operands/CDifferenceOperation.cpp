#include "stitch_processor/USP/operands/CDifferenceOperation.h"

namespace USP {

CDifferenceOperation::CDifferenceOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CDifferenceOperation::getDescription()
{
    m_description = "returns the value of ( OPERAND 1 - OPERAND 2 )";
    return m_description;
}

OperandPtr CDifferenceOperation::makeDeepCopy() const
{
    OperandPtr copy(new CDifferenceOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CDifferenceOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] - values[1];
    return true;
}

} // namespace USP
