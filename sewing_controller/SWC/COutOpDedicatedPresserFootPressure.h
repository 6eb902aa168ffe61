#pragma once
// Publishes SEW_DEDICATED_PRESSER_FOOT_PRESSURE.
// FIXME: moving the pressure axis is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpDedicatedPresserFootPressure : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
