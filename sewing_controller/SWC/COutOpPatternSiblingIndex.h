#pragma once
// Publishes SEW_PATTERN_SIBLING_INDEX.
// FIXME: following the sibling index is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpPatternSiblingIndex : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
