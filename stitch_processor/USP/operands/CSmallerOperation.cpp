/*
 * Compares two operand values with a strict less-than and gives the truth as a double.
 */
#include "stitch_processor/USP/operands/CSmallerOperation.h"

namespace USP {

CSmallerOperation::CSmallerOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CSmallerOperation::getDescription()
{
    m_description = "returns true, if OPERAND 1 is smaller than OPERAND 2";
    return m_description;
}

OperandPtr CSmallerOperation::makeDeepCopy() const
{
    OperandPtr copy(new CSmallerOperation());
    copyOperandsInto(*copy);
    return copy;
}

// 2 and 3 give 1.0, 3 and 3 give 0.0; the returned true only says that a value was written.
bool CSmallerOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] < values[1] ? 1.0 : 0.0;
    return true;
}

} // namespace USP
