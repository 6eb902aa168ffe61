#pragma once
// Publishes SEW_BACK_STEPPING.
// FIXME: its own handling of back stepping is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpBackStepping : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
