#pragma once
// The operation "LinkingOperation": gives the value of another operand, which it shares rather
// than owns alone (operand 0). It stores as its type name alone and is never read back: the
// operand factory does not create it. Thread: the processor's.
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

class CLinkingOperation : public IOperand {
public:
    CLinkingOperation() = default;
    // Links the operand; a null one leaves the link empty.
    explicit CLinkingOperation(const OperandPtr& linked);

    const char* getName() const override { return "LinkingOperation"; }
    void serialize(SERI::ISerContext&) override {}
    bool canAcceptOperandType(std::int32_t) const override { return false; }
    std::int32_t getAllowedOperandCount() const override { return 1; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eLinkingOperation; }
    // The linked operand's answer; false without one.
    bool getValue(double* destination) override;
    bool isValid() const override;
    // Links the same operand (not a copy of it).
    OperandPtr makeDeepCopy() const override;
};

} // namespace USP
