/*
 * Multiplies two operands: compute writes the product of the first two values, so 1.5 and 4 give
 * 6, while a deep copy starts without operands and has them filled in by copyOperandsInto.
 */
#include "stitch_processor/USP/operands/CProductOperation.h"

namespace USP {

CProductOperation::CProductOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CProductOperation::getDescription()
{
    m_description = "returns the value of ( OPERAND 1 * OPERAND 2 )";
    return m_description;
}

OperandPtr CProductOperation::makeDeepCopy() const
{
    OperandPtr copy(new CProductOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CProductOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] * values[1];
    return true;
}

} // namespace USP
