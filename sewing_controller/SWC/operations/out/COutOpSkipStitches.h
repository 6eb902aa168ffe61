#pragma once
// Publishes SEW_SKIP_STITCHES_COUNT and, on a machine with a needle-bar clutch, skips stitches
// with it: a count n > 0 forces the declutch and sews only every (n + 1)-th action of a segment
// that has more than n actions.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOpWithStep.h"

namespace SWC {

class COutOpSkipStitches : public COutOpWithStep {
public:
    using COutOpWithStep::COutOpWithStep;

private:
    // False without a needle-bar clutch: the report is then ignored altogether.
    bool beforeControlLinkReport(std::int32_t aId) override;
};

} // namespace SWC
