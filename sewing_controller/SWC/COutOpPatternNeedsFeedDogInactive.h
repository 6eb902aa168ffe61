#pragma once
// Publishes SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE.
// FIXME: the feed-dog request is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpPatternNeedsFeedDogInactive : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
