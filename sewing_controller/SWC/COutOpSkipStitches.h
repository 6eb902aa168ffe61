#pragma once
// Publishes SEW_SKIP_STITCHES_COUNT.
// FIXME: its own handling of skipped stitches is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpSkipStitches : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
