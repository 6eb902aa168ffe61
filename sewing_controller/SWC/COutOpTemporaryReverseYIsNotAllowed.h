#pragma once
// Publishes SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED.
// FIXME: its own handling is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpTemporaryReverseYIsNotAllowed : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
