#pragma once
// The operation "ConstantOperation": a fixed value, streamed as "Value". A leaf of an operand
// tree. Thread: the processor's.
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

class CConstantOperation : public IOperand {
public:
    explicit CConstantOperation(double value = 0.0) : m_value(value) {}

    const char* getName() const override { return "ConstantOperation"; }
    void serialize(SERI::ISerContext& context) override;
    bool canAcceptOperandType(std::int32_t) const override { return false; }
    std::int32_t getAllowedOperandCount() const override { return 0; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eConstantOperation; }
    // The value; false only for a null destination.
    bool getValue(double* destination) override;
    bool isValid() const override { return true; }
    OperandPtr makeDeepCopy() const override;

    double getConstant() const { return m_value; }
    void setConstant(double value) { m_value = value; }

private:
    double m_value;
};

} // namespace USP
