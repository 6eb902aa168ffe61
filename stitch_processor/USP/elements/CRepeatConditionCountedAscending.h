#pragma once
// Repeats until a counter parameter reaches a limit parameter: each step counts up by one, and
// the step that finds the limit reached sets the counter back to 0. Thread: the processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionCountedAscending : public IRepeatCondition {
public:
    // Keeps each operand only when it is a control link.
    CRepeatConditionCountedAscending(const OperandPtr& counter, const OperandPtr& limit, const char* name);

    // counter >= limit, for a limit above 0 and both values present.
    bool isFulfilled() override;
    // counter := 0.
    void reset() override;
    void trace() override {}
    // Fulfilled: reset; otherwise counter + 1. True unless a link is missing.
    bool update() override;

private:
    OperandPtr m_counter;
    OperandPtr m_limit;
};

} // namespace USP
