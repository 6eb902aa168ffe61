#pragma once
// Follows KVD_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION.
// FIXME: its own handling of the position is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPresserFootPositionObserver : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
