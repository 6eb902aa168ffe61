#pragma once
// Follows KVD_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION: the position 5 tells the controller that the
// presser foot changed and sets its presser-foot position flag; other positions do nothing.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPresserFootPositionObserver : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
