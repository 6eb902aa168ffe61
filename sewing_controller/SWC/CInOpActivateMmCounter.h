#pragma once
// Answers SEW_MM_COUNTER_IS_ACTIVE: switches millimetre-counter length control.
// FIXME: the length-control switch is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpActivateMmCounter : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
