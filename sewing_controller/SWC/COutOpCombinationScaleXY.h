#pragma once
// Publishes the combination scales.
// FIXME: the combination scale is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpCombinationScaleXY : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
