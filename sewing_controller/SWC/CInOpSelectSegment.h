#pragma once
// Answers SEW_ELEMENT_SEGMENT_INDEX: the current pattern restarts at the requested segment.
// FIXME: the restart is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpSelectSegment : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
