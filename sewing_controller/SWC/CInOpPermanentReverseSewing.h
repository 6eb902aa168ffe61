#pragma once
// Answers change requests of SEW_PERMANENT_REVERSE_Y.
// FIXME: its own handling of the request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPermanentReverseSewing : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
