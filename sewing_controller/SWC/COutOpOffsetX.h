#pragma once
// Publishes SEW_OFFSET_X.
// FIXME: handing the control link to the sewing worker is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpOffsetX : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
