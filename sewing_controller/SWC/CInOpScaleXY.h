#pragma once
// Answers change requests of the pattern scales SEW_SCALE_X and SEW_SCALE_Y.
// FIXME: the clamping into the link's range and the rescaled stitch density is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpScaleXY : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
