#pragma once
// The operation "SmallerOperation": 1.0 when a < b, else 0.0, from its 2 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CSmallerOperation : public CArithmeticOperation {
public:
    CSmallerOperation() = default;
    // Takes the operands in order, or none when any is null.
    CSmallerOperation(const OperandPtr& operand1, const OperandPtr& operand2);

    const char* getName() const override { return "SmallerOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 2; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eSmallerOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
