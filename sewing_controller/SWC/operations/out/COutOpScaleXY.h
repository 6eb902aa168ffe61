#pragma once
// Publishes the pattern scales SEW_SCALE_X and SEW_SCALE_Y fitted to the axis raster, after
// handing them to the sewing worker; the combination scale of the same axis is published anew.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpScaleXY : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    // The fitted copy of the link (empty without one).
    PARI::ParameterConstPtr patternScale(std::int32_t aId);
    void publishPatternScale(std::int32_t aId);
};

} // namespace SWC
