#pragma once
// Answers SEW_STITCH_DENSITY while the machine stands: the processor keeps the density at unscaled
// size, so the request is divided by the current Y scale factor.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpStitchDensity : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
