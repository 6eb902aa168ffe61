#pragma once
// The operation "DifferenceOperation": a - b, from its 2 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CDifferenceOperation : public CArithmeticOperation {
public:
    CDifferenceOperation() = default;
    // Takes the operands in order, or none when any is null.
    CDifferenceOperation(const OperandPtr& operand1, const OperandPtr& operand2);

    const char* getName() const override { return "DifferenceOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 2; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eDifferenceOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
