#pragma once
// Answers the combination scales SEW_COMBINATION_SCALE_X and _Y: every pattern's scale is
// multiplied by the factor relative to the patterns' common scale, and that factor is stored.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpCombinationScaleXY : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
