#pragma once
// Publishes SEW_STITCH_DENSITY.
// FIXME: the scaled publication and the post-processing request is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpStitchDensity : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
