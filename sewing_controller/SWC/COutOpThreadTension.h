#pragma once
// Publishes SEW_THREAD_TENSION.
// FIXME: its own handling of the tension is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpThreadTension : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
