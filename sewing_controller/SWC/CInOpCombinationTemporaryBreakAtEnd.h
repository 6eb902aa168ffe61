#pragma once
// Answers SEW_COMBINATION_TEMPORARY_BREAK_AT_END by asking for a break at the combination's end.
// FIXME: the break request is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpCombinationTemporaryBreakAtEnd : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
