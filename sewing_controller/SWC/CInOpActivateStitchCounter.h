#pragma once
// Answers SEW_STITCH_COUNTER_IS_ACTIVE: switches stitch-counter length control.
// FIXME: the length-control switch is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpActivateStitchCounter : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
