#pragma once
// The key "BackStepping Released": SEW_BACK_STEPPING becomes false.
// FIXME: the key's request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpBackSteppingReleased : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
