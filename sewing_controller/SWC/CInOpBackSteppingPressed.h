#pragma once
// The key "BackStepping Pressed": SEW_BACK_STEPPING becomes true.
// FIXME: the key's request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpBackSteppingPressed : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
