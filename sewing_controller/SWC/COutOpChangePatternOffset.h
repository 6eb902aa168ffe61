#pragma once
// Publishes the pattern-offset changes.
// FIXME: the offset check is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpChangePatternOffset : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
