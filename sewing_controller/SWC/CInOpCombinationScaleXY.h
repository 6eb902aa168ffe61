#pragma once
// Answers change requests of the combination scales SEW_COMBINATION_SCALE_X and _Y.
// FIXME: rescaling every pattern is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpCombinationScaleXY : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
