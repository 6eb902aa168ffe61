#pragma once
// Answers SEW_SEGMENT_TEMPORARY_BREAK_AT_END by asking for a break at the segment's end.
// FIXME: the break request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpSegmentTemporaryBreakAtEnd : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
