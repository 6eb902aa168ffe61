#pragma once
// Publishes SEW_PATTERN_CUTTING_SPACE_LENGTH.
// FIXME: the darning transfer is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceLength : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
