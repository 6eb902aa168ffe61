#pragma once
// The operation "SumOperation": a + b, from its 2 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CSumOperation : public CArithmeticOperation {
public:
    CSumOperation() = default;
    // Takes the operands in order, or none when any is null.
    CSumOperation(const OperandPtr& operand1, const OperandPtr& operand2);

    const char* getName() const override { return "SumOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 2; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eSumOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
