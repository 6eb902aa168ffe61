#pragma once
// The operation "WidthOfOperation": the referenced segment's x-range, never negative. Only segments give it; another
// element kind there is a programming error. Thread: the processor's.
#include "stitch_processor/USP/operands/CReferencingOperation.h"

namespace USP {

class CWidthOfOperation : public CReferencingOperation {
public:
    CWidthOfOperation() = default;
    explicit CWidthOfOperation(const CElementPointer& pointer) : CReferencingOperation(pointer) {}

    const char* getName() const override { return "WidthOfOperation"; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eWidthOfOperation; }
    // False without a referenced element.
    bool getValue(double* destination) override;
    OperandPtr makeDeepCopy() const override;
};

} // namespace USP
