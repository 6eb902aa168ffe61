#pragma once
// The key "SegmentChange": SEW_SEGMENT_CHANGE becomes true, with its rewind rules.
// FIXME: the key's request and the rewind rules is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpSegmentChange : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
