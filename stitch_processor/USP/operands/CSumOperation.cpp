/*
 * Adds two operand values.
 */
#include "stitch_processor/USP/operands/CSumOperation.h"

namespace USP {

CSumOperation::CSumOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CSumOperation::getDescription()
{
    m_description = "returns the value of ( OPERAND 1 + OPERAND 2 )";
    return m_description;
}

// The copy starts without operands, so copyOperandsInto has to fill it before it is handed out.
OperandPtr CSumOperation::makeDeepCopy() const
{
    OperandPtr copy(new CSumOperation());
    copyOperandsInto(*copy);
    return copy;
}

// No range check: 1.5 and 2 give 3.5, and the answer is true for every pair.
bool CSumOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] + values[1];
    return true;
}

} // namespace USP
