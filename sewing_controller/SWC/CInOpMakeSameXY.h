#pragma once
// Answers SEW_MAKE_SAME_WIDTH and SEW_MAKE_SAME_LENGTH: every pattern gets the same scale.
// FIXME: giving every pattern the same scale is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpMakeSameXY : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
