#pragma once
// Answers change requests of SEW_OFFSET_X while a geometry change is allowed.
// FIXME: the check whether the change is allowed and the needle-bar barrier is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpOffsetX : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
