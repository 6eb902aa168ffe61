#include "stitch_processor/USP/elements/CRepeatConditionCompared.h"

#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CRepeatConditionCompared::CRepeatConditionCompared(const OperandPtr& current, const OperandPtr& target,
                                                   const OperandPtr& step, const char* name)
    : IRepeatCondition(name), m_current(keepLink(current)), m_target(target), m_step(step)
{
}

bool CRepeatConditionCompared::isFulfilled()
{
    double current = 0.0;
    double target = 0.0;
    double step = 0.0;
    if (!evaluate(current, target, step)) {
        return false;
    }
    return hasReached(target - current, step >= 0.0);
}

bool CRepeatConditionCompared::isFulfilledAfter(double step)
{
    double current = 0.0;
    double target = 0.0;
    double ownStep = 0.0;
    if (!evaluate(current, target, ownStep)) {
        return false;
    }
    return hasReached(target - (current + step), step >= 0.0);
}

bool CRepeatConditionCompared::evaluate(double& current, double& target, double& step)
{
    if (m_current.isNull() || m_target.isNull() || m_step.isNull()) {
        return false;
    }
    return m_current->getValue(&current) && m_target->getValue(&target) && m_step->getValue(&step);
}

bool CRepeatConditionCompared::hasReached(double difference, bool upwards)
{
    return upwards ? difference <= kTolerance : difference >= -kTolerance;
}

} // namespace USP
