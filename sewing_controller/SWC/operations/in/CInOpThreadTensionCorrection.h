#pragma once
// Answers SEW_THREAD_TENSION_CORRECTION: the correction is added to the DEFAULT value of the
// thread tension's control link and the sum is forwarded as SEW_THREAD_TENSION.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpThreadTensionCorrection : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
