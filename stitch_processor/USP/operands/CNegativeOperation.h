#pragma once
// The operation "NegativeOperation": -a, from its operand.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CNegativeOperation : public CArithmeticOperation {
public:
    CNegativeOperation() = default;
    // Takes the operand, or none when it is null.
    explicit CNegativeOperation(const OperandPtr& operand1);

    const char* getName() const override { return "NegativeOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 1; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eNegativeOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
