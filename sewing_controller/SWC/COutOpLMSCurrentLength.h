#pragma once
// Publishes SEW_LMS_CURRENT_LENGTH.
// FIXME: its own handling of the length is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpLMSCurrentLength : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
