#pragma once
// Repeats until a running value (a control link) has come up to a target, in the direction of a
// step: within 0.01 below the target or past it when the step is positive, within 0.01 above it
// or past it when negative. Keeps its own finished latch. Thread: the processor's.
#include "stitch_processor/USP/elements/IRepeatCondition.h"

namespace USP {

class CRepeatConditionCompared : public IRepeatCondition {
public:
    static constexpr double kTolerance = 0.01;

    // Keeps current only when it is a control link, target and step when they are present.
    CRepeatConditionCompared(const OperandPtr& current, const OperandPtr& target, const OperandPtr& step,
                             const char* name);

    bool getFinished() const override { return m_finished; }
    // False when a member is missing or does not evaluate.
    bool isFulfilled() override;
    // As isFulfilled for the current value advanced by step, in the direction of step's sign
    // (the step operand must still evaluate).
    bool isFulfilledAfter(double step) override;
    // Clears the latch.
    void reset() override { m_finished = false; }
    void setFinished(bool finished) override { m_finished = finished; }
    void trace() override {}
    // Does nothing: the running value moves elsewhere.
    bool update() override { return false; }

private:
    // Evaluates the three members; false when one is missing or gives no value.
    bool evaluate(double& current, double& target, double& step);
    static bool hasReached(double difference, bool upwards);

    OperandPtr m_current;
    OperandPtr m_target;
    OperandPtr m_step;
    bool m_finished = false;
};

} // namespace USP
