#include "stitch_processor/USP/operands/CDivisionOperation.h"

#include "framework/BTI/TextUtilities.h"

namespace USP {

CDivisionOperation::CDivisionOperation(const OperandPtr& operand1, const OperandPtr& operand2)
{
    adoptOperands({operand1, operand2});
}

const std::string& CDivisionOperation::getDescription()
{
    m_description = "returns the value of ( OPERAND 1 / OPERAND 2 )";
    return m_description;
}

OperandPtr CDivisionOperation::makeDeepCopy() const
{
    OperandPtr copy(new CDivisionOperation());
    copyOperandsInto(*copy);
    return copy;
}

bool CDivisionOperation::compute(const double* values, double* destination) const
{
    if (BTI::isNearlyEqual(values[1], 0.0, kTolerance)) {
        return false;
    }
    *destination = values[0] / values[1];
    return true;
}

} // namespace USP
