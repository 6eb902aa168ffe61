#pragma once
// Follows KVD_THREADLESS_STITCHING into the main drive's threadless conditions.
// FIXME: switching the conditions is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpThreadlessStitching : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
