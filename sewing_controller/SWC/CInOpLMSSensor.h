#pragma once
// Takes the length-measurement sensor's SEW_LMS_CURRENT_LENGTH, absolute and relative.
// FIXME: handing increments to the LMS updater is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpLMSSensor : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
