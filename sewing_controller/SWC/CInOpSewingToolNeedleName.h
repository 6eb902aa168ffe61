#pragma once
// Follows KVD_NEEDLE_NAME into the presser-foot recommendation.
// FIXME: updating the recommendation is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpSewingToolNeedleName : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
