/*
 * Negates a single operand: compute writes the negative of the first value, so 2.5 gives -2.5,
 * while a deep copy starts without operands and has them filled in by copyOperandsInto.
 */
#include "stitch_processor/USP/operands/CNegativeOperation.h"

namespace USP {

CNegativeOperation::CNegativeOperation(const OperandPtr& operand1)
{
    adoptOperands({operand1});
}

const std::string& CNegativeOperation::getDescription()
{
    m_description = "returns the negative value of OPERAND 1";
    return m_description;
}

OperandPtr CNegativeOperation::makeDeepCopy() const
{
    OperandPtr copy(new CNegativeOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CNegativeOperation::compute(const double* values, double* destination) const
{
    *destination = -values[0];
    return true;
}

} // namespace USP
