#pragma once
// Publishes SEW_PERMANENT_REVERSE_Y and SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED.
// FIXME: its own handling of permanent reverse sewing is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpPermanentReverseY : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
