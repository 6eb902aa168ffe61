#include "stitch_processor/USP/operands/CBiggerOrEqualOperation.h"

namespace USP {

CBiggerOrEqualOperation::CBiggerOrEqualOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CBiggerOrEqualOperation::getDescription()
{
    m_description = "returns true, if OPERAND 1 is bigger than or equal to OPERAND 2";
    return m_description;
}

OperandPtr CBiggerOrEqualOperation::makeDeepCopy() const
{
    OperandPtr copy(new CBiggerOrEqualOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CBiggerOrEqualOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] >= values[1] ? 1.0 : 0.0;
    return true;
}

} // namespace USP
