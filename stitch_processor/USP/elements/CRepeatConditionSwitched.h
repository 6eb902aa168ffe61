#pragma once
// Chooses between two conditions by a third: while the switch condition is fulfilled the
// condition when switched answers and steps, otherwise the other one. Thread: the processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionSwitched : public IRepeatCondition {
public:
    // The two operands would be kept only when of operand type 6, which no operand class has:
    // they never take part and are not kept.
    CRepeatConditionSwitched(const RepeatConditionPtr& switchCondition, const RepeatConditionPtr& whenSwitched,
                             const RepeatConditionPtr& otherwise, const OperandPtr& operand1,
                             const OperandPtr& operand2, const char* name);

    // The selected condition's verdict; false when any of the three is missing.
    bool isFulfilled() override;
    // The condition when switched, the other, then the switch condition.
    void reset() override;
    void trace() override {}
    // Steps the switch condition, then the condition it selects; false when any is missing.
    bool update() override;

private:
    // The condition the switch selects now.
    IRepeatCondition& selected();
    bool isComplete() const;

    RepeatConditionPtr m_switch;
    RepeatConditionPtr m_whenSwitched;
    RepeatConditionPtr m_otherwise;
};

} // namespace USP
