#pragma once
// Publishes SEW_RESTRICTED_RANGE_X after updating the current stitch with the new range.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpRestrictedRangeX : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
};

} // namespace SWC
