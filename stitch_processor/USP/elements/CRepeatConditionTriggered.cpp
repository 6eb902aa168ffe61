/*
 * Keeps no verdict of its own: isFulfilled reads the linked parameter and reset writes it, each
 * only after isUsable accepts the link.
 */
#include "stitch_processor/USP/elements/CRepeatConditionTriggered.h"
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CRepeatConditionTriggered::CRepeatConditionTriggered(const OperandPtr& trigger, const char* name)
    : IRepeatCondition(name), m_trigger(keepLink(trigger))
{
}

bool CRepeatConditionTriggered::isFulfilled()
{
    // Without a usable link the condition is never fulfilled.
    return isUsable(m_trigger) && readBool(m_trigger);
}

void CRepeatConditionTriggered::reset()
{
    if (isUsable(m_trigger)) {
        writeBool(m_trigger, false);
    }
}

void CRepeatConditionTriggered::trace()
{
    if (isUsable(m_trigger)) {
        traceVerdict("CRepeatConditionTriggered");
    }
}

} // namespace USP
