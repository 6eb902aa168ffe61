#pragma once
// Fulfilled while an operand evaluates to a value above 0.0. Thread: the processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionObserved : public IRepeatCondition {
public:
    // Keeps any operand that is present.
    CRepeatConditionObserved(const OperandPtr& observed, const char* name);

    // The operand gives a value and it is above 0.0.
    bool isFulfilled() override;
    void reset() override {}
    // The class name and the verdict at level Info; nothing without operand.
    void trace() override;
    bool update() override { return false; }

private:
    OperandPtr m_observed;
};

} // namespace USP
