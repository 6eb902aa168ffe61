#include "stitch_processor/USP/operands/CConditionalOperation.h"

namespace USP {

CConditionalOperation::CConditionalOperation(const OperandPtr& operand1, const OperandPtr& operand2,
                                             const OperandPtr& operand3)
{
    adoptOperands({operand1, operand2, operand3});
}

const std::string& CConditionalOperation::getDescription()
{
    m_description = "returns the value of OPERAND 2, if OPERAND 1 is true, otherwise returns the value of OPERAND 3";
    return m_description;
}

OperandPtr CConditionalOperation::makeDeepCopy() const
{
    OperandPtr copy(new CConditionalOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CConditionalOperation::compute(const double* values, double* destination) const
{
    *destination = values[0] > 0.0 ? values[1] : values[2];
    return true;
}

} // namespace USP
