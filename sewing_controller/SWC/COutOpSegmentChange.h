#pragma once
// Publishes SEW_SEGMENT_CHANGE.
// FIXME: writing the segment-change flag is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpSegmentChange : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
