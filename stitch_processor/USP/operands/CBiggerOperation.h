#pragma once
// The operation "BiggerOperation": 1.0 when a > b, else 0.0, from its 2 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CBiggerOperation : public CArithmeticOperation {
public:
    CBiggerOperation() = default;
    // Takes the operands in order, or none when any is null.
    CBiggerOperation(const OperandPtr& operand1, const OperandPtr& operand2);

    const char* getName() const override { return "BiggerOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 2; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eBiggerOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
