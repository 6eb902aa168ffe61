#pragma once
// Publishes the pattern scales SEW_SCALE_X and SEW_SCALE_Y.
// FIXME: the pattern scale is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpScaleXY : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
