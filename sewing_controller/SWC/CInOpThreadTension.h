#pragma once
// Answers a change request of SEW_THREAD_TENSION before the generic in-operation forwards it.
// FIXME: forwarding a copy of the request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpThreadTension : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
