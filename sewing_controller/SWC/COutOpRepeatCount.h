#pragma once
// Publishes the repeat counts of combination, pattern and segment.
// FIXME: hiding fixed counts and refreshing the snapshot is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpRepeatCount : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
