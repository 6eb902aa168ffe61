#pragma once
// Fulfilled while a trigger parameter reads true; reset clears the trigger. Thread: the
// processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionTriggered : public IRepeatCondition {
public:
    // Keeps the operand only when it is a control link.
    CRepeatConditionTriggered(const OperandPtr& trigger, const char* name);

    bool isFulfilled() override;
    // trigger := false.
    void reset() override;
    // The class name and the verdict at level Info; nothing without link.
    void trace() override;
    bool update() override { return false; }

private:
    OperandPtr m_trigger;
};

} // namespace USP
