#pragma once
// Publishes SEW_MAX_SPEED and restricts the sewing speed to it.
// FIXME: the speed restriction is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpSewingSpeed : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
