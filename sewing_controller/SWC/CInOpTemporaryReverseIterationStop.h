#pragma once
// Stops temporary reverse iteration; created, but nothing triggers it.
// FIXME: its own handling is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpTemporaryReverseIterationStop : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
