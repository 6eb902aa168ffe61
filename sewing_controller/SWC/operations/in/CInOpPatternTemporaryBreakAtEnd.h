#pragma once
// The key "PatternTemporaryBreakAtEnd" and SEW_PATTERN_TEMPORARY_BREAK_AT_END (whatever its value)
// ask for a break at the pattern's end, unless the current pattern does not allow one.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPatternTemporaryBreakAtEnd : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void execute() override;
};

} // namespace SWC
