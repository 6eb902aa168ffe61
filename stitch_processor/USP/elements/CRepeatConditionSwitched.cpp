/*
 * Passes verdicts and steps on to one of two conditions, asking the switch condition anew on each
 * call, so no choice is remembered.
 */
#include "stitch_processor/USP/elements/CRepeatConditionSwitched.h"

namespace USP {

CRepeatConditionSwitched::CRepeatConditionSwitched(const RepeatConditionPtr& switchCondition,
                                                   const RepeatConditionPtr& whenSwitched,
                                                   const RepeatConditionPtr& otherwise, const OperandPtr&,
                                                   const OperandPtr&, const char* name)
    : IRepeatCondition(name), m_switch(switchCondition), m_whenSwitched(whenSwitched), m_otherwise(otherwise)
{
}

bool CRepeatConditionSwitched::isFulfilled()
{
    return isComplete() && selected().isFulfilled();
}

void CRepeatConditionSwitched::reset()
{
    // Resets whichever conditions are present, selected or not, even when the set is incomplete.
    for (const RepeatConditionPtr* condition : {&m_whenSwitched, &m_otherwise, &m_switch}) {
        if (!condition->isNull()) {
            (*condition)->reset();
        }
    }
}

bool CRepeatConditionSwitched::update()
{
    if (!isComplete()) {
        return false;
    }
    // The switch steps first because selected() then asks it for its verdict: if this step flips
    // it, the newly chosen condition steps in the same call.
    static_cast<void>(m_switch->update());
    static_cast<void>(selected().update());
    return true;
}

IRepeatCondition& CRepeatConditionSwitched::selected()
{
    // Dereferences without a check, so callers must test isComplete() first.
    return m_switch->isFulfilled() ? *m_whenSwitched : *m_otherwise;
}

bool CRepeatConditionSwitched::isComplete() const
{
    return !m_switch.isNull() && !m_whenSwitched.isNull() && !m_otherwise.isNull();
}

} // namespace USP
