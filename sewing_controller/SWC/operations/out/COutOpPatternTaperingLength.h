#pragma once
// Publishes SEW_PATTERN_TAPERING_LENGTH after holding it to the tapering's minimum (the first and
// the last segment's lengths and the gap between, each at least one stitch period) and rounding it
// to whole stitch periods; the held value is written back into the link. With manual length
// control the tapering length is not shown.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPatternTaperingLength : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void checkMinimum(std::int32_t aId);
};

} // namespace SWC
