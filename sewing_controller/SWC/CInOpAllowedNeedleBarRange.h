#pragma once
// Follows KVD_ALLOWED_NEEDLE_BAR_RANGE and the machine's start and stop into the needle-bar range restriction.
// FIXME: updating the restriction is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpAllowedNeedleBarRange : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
