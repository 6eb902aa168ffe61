#pragma once
// Answers SEW_MAKE_SAME_WIDTH and SEW_MAKE_SAME_LENGTH: every pattern gets the largest of the
// patterns' X (width) or Y (length) scales.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpMakeSameXY : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
