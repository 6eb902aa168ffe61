#pragma once
// Answers a change request of SEW_THREAD_TENSION: forwards a copy of the request; the generic
// in-operation, bound to the same id after it, then forwards the request itself.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpThreadTension : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
