#pragma once
// Publishes SEW_PATTERN_TIE_UP_STRATEGY.
// FIXME: handing the strategy on is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpTieUpStrategy : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
