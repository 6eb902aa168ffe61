#pragma once
// Answers SEW_INSERT_SECURING_STITCHES while bound: securing stitches in single-pattern mode.
// FIXME: the restart at the current pattern is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesInSingleMode : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
