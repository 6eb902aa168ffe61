#pragma once
// The operation "ConditionalOperation": b when a is true (above 0.0), else c; all three must be present, from its 3 operands.
// Thread: the processor's.
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

namespace USP {

class CConditionalOperation : public CArithmeticOperation {
public:
    CConditionalOperation() = default;
    // Takes the operands in order, or none when any is null.
    CConditionalOperation(const OperandPtr& operand1, const OperandPtr& operand2, const OperandPtr& operand3);

    const char* getName() const override { return "ConditionalOperation"; }
    std::int32_t getAllowedOperandCount() const override { return 3; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eConditionalOperation; }
    OperandPtr makeDeepCopy() const override;

private:
    bool compute(const double* values, double* destination) const override;
};

} // namespace USP
