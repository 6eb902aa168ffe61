#pragma once
// Answers SEW_OFFSET_X, absolute and relative, while a geometry change is allowed; a change made
// while the machine stands clears the needle-bar barrier.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpOffsetX : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
