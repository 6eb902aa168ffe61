#pragma once
// Answers SEW_PATTERN_TAPERING_LENGTH in steps of at least the processor's minimum.
// FIXME: the minimum step is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPatternTaperingLength : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
