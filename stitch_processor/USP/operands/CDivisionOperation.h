#pragma once
// The operation "DivisionOperation": a / b; no value when b is within the tolerance of 0, from its 2 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CDivisionOperation : public CArithmeticOperation {
public:
    CDivisionOperation() = default;
    // Takes the operands in order, or none when any is null.
    CDivisionOperation(const OperandPtr& operand1, const OperandPtr& operand2);

    const char* getName() const override { return "DivisionOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 2; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eDivisionOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
