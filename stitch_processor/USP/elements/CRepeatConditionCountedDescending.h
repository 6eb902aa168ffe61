#pragma once
// Repeats while a counter parameter counts down from a start parameter: fulfilled at 1, and the
// step after that starts again at the start value. Thread: the processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionCountedDescending : public IRepeatCondition {
public:
    // Keeps each operand only when it is a control link.
    CRepeatConditionCountedDescending(const OperandPtr& counter, const OperandPtr& start, const char* name);

    // The counter is 1, for a start above 0.
    bool isFulfilled() override;
    // counter := start; nothing without both links.
    void reset() override;
    void trace() override {}
    // Counts down to 1, then starts again (true); with a start of 0 or less the counter goes
    // to 0 and the answer is false.
    bool update() override;

private:
    OperandPtr m_counter;
    OperandPtr m_start;
};

} // namespace USP
