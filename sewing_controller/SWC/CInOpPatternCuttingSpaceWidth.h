#pragma once
// Answers SEW_PATTERN_CUTTING_SPACE_WIDTH before the generic in-operation forwards it.
// FIXME: its own handling of the width is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceWidth : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
