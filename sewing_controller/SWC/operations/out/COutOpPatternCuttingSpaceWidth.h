#pragma once
// Publishes SEW_PATTERN_CUTTING_SPACE_WIDTH fitted to the needle-position raster (or the
// configured GUI resolution), after updating the current stitch.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceWidth : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    // False when the processor has no control link for the id (only the Warning is written).
    bool handBackFitted(std::int32_t aId);
};

} // namespace SWC
