#pragma once
// Answers the pattern-offset change requests: moves a pattern of the combination.
// FIXME: moving the pattern is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpChangePatternOffset : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
