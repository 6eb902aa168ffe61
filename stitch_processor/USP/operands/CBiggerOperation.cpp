#include "stitch_processor/USP/operands/CBiggerOperation.h"

namespace USP {

CBiggerOperation::CBiggerOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CBiggerOperation::getDescription()
{
    m_description = "returns true, if OPERAND 1 is bigger than OPERAND 2";
    return m_description;
}

OperandPtr CBiggerOperation::makeDeepCopy() const
{
    OperandPtr copy(new CBiggerOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CBiggerOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] > values[1] ? 1.0 : 0.0;
    return true;
}

} // namespace USP
