/*
 * Compares two operand values with less-than-or-equal and gives 1.0 or 0.0, which a parent can
 * read as a condition.
 */
#include "stitch_processor/USP/operands/CSmallerOrEqualOperation.h"

namespace USP {

CSmallerOrEqualOperation::CSmallerOrEqualOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CSmallerOrEqualOperation::getDescription()
{
    m_description = "returns true, if OPERAND 1 is smaller than or equal to OPERAND 2";
    return m_description;
}

OperandPtr CSmallerOrEqualOperation::makeDeepCopy() const
{
    OperandPtr copy(new CSmallerOrEqualOperation());
    copyOperandsInto(*copy);
    return copy;
}

// Equality counts here: 3 and 3 give 1.0, 4 and 3 give 0.0. The returned true means a value was
// written.
bool CSmallerOrEqualOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] <= values[1] ? 1.0 : 0.0;
    return true;
}

} // namespace USP
