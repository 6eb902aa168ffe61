#pragma once
// Answers SEW_STITCH_DENSITY while the machine stands, compensating the Y scale.
// FIXME: the running check and the Y-scale compensation is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpStitchDensity : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
