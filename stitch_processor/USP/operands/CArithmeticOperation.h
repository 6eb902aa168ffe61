#pragma once
// The base of the arithmetic, comparison and conditional operations: a fixed number of child
// operands, streamed as the collection "Child", each under its own type name. The concrete
// classes only say what they compute from their operands' values. Thread: the processor's.
#include "stitch_processor/USP/operands/IOperand.h"

#include <cstdint>
#include <initializer_list>

namespace USP {

class CArithmeticOperation : public IOperand {
public:
    // Tolerance of the equality and of the division's zero test.
    static constexpr double kTolerance = 1e-13;

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    // Declares "Child" over the child buffer, created through the operand factory.
    void serialize(SERI::ISerContext& context) override;
    // Any operand type of 1 to 25 except linking and referencing operations.
    bool canAcceptOperandType(std::int32_t operandType) const override;
    // Exactly the allowed number of operands, each of them valid.
    bool isValid() const override;

    // Evaluates as every operation of the family does: false for a null destination or a
    // missing operand; an operand that gives no value counts as 0.0. compute gets the values in
    // operand order and writes the result (false: nothing written).
    bool getValue(double* destination) override;

protected:
    // Adds the operands in order, or none at all when any of them is null.
    void adoptOperands(std::initializer_list<OperandPtr> operands);
    // Deep copies of this operation's operands, at the same places, and its operand factory.
    void copyOperandsInto(IOperand& copy) const;

    virtual bool compute(const double* values, double* destination) const = 0;

private:
    static constexpr std::int32_t kMaxOperands = 3;
};

} // namespace USP
