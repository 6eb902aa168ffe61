#pragma once
// Publishes SEW_MODE_IS_COMBINATION.
// FIXME: switching between single-pattern and combination mode is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpToggleSingleCombiMode : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
