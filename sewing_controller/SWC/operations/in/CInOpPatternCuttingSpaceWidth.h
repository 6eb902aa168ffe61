#pragma once
// Answers SEW_PATTERN_CUTTING_SPACE_WIDTH before the generic in-operation forwards the request
// unfitted: a change request only fits a copy to the axis raster (see NOTE 1 in the source); a
// relative change is fitted to the raster before it is applied. Both only while a geometry change
// is allowed.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceWidth : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
