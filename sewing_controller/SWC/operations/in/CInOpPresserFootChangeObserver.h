#pragma once
// Answers KVD_PRESSER_FOOT_NAME: tells the controller that the presser foot changed (the name
// itself is not passed on).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPresserFootChangeObserver : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
