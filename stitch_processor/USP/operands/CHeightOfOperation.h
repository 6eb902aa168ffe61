#pragma once
// The operation "HeightOfOperation": the referenced segment's y-extent. Only segments give it; another
// element kind there is a programming error. Thread: the processor's.
#include "stitch_processor/USP/operands/CReferencingOperation.h"

namespace USP {

class CHeightOfOperation : public CReferencingOperation {
public:
    CHeightOfOperation() = default;
    explicit CHeightOfOperation(const CElementPointer& pointer) : CReferencingOperation(pointer) {}

    const char* getName() const override { return "HeightOfOperation"; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eHeightOfOperation; }
    // False without a referenced element.
    bool getValue(double* destination) override;
    OperandPtr makeDeepCopy() const override;
};

} // namespace USP
