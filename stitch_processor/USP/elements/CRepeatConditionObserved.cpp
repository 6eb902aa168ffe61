/*
 * Reads the operand afresh for every verdict and stores none, so there is nothing to reset or
 * step.
 */
#include "stitch_processor/USP/elements/CRepeatConditionObserved.h"

#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CRepeatConditionObserved::CRepeatConditionObserved(const OperandPtr& observed, const char* name)
    : IRepeatCondition(name), m_observed(observed)
{
}

bool CRepeatConditionObserved::isFulfilled()
{
    double value = 0.0;
    // A failed read counts as not fulfilled, whatever it left in value.
    return !m_observed.isNull() && m_observed->getValue(&value) && value > 0.0;
}

void CRepeatConditionObserved::trace()
{
    if (!m_observed.isNull()) {
        traceVerdict("CRepeatConditionObserved");
    }
}

} // namespace USP
