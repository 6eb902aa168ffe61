#pragma once
// Answers SEW_PATTERN_CUTTING_SPACE_LENGTH and SEW_PATTERN_DARNING_LENGTH, keeping both equal.
// FIXME: keeping the lengths equal and the switch to LMS replay is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceLength : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
