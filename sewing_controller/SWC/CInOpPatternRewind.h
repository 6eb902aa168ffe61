#pragma once
// Rewinds the current pattern; created, but no key and no parameter reaches it.
// FIXME: the rewind is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPatternRewind : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
