#pragma once
// Answers SEW_ELEMENT_PATTERN_INDEX: the combination restarts at the requested pattern.
// FIXME: the restart is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpSelectPattern : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
