#include "stitch_processor/USP/operands/CLinkingOperation.h"

namespace USP {

CLinkingOperation::CLinkingOperation(const OperandPtr& linked)
{
    setOperand(0, linked);
}

const std::string& CLinkingOperation::getDescription()
{
    m_description = "returns the value of another linked operand";
    return m_description;
}

bool CLinkingOperation::getValue(double* destination)
{
    OperandPtr linked = getOperand(0);
    return !linked.isNull() && linked->getValue(destination);
}

bool CLinkingOperation::isValid() const
{
    OperandPtr linked = getOperand(0);
    return !linked.isNull() && linked->isValid();
}

OperandPtr CLinkingOperation::makeDeepCopy() const
{
    OperandPtr copy(new CLinkingOperation(getOperand(0)));
    copy->setOperandFactory(getOperandFactory());
    return copy;
}

} // namespace USP
