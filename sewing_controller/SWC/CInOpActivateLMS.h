#pragma once
// Answers SEW_LMS_IS_ACTIVE: switches LMS length control.
// FIXME: the length-control switch is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpActivateLMS : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
