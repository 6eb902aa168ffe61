#pragma once
// The key "PatternTemporaryBreakAtEnd" and SEW_PATTERN_TEMPORARY_BREAK_AT_END ask for a break at the pattern's end.
// FIXME: the break request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPatternTemporaryBreakAtEnd : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
