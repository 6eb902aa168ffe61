#pragma once
// Answers KVD_INSERT_SECURING_STITCHES_ON_TC: the current command is processed again.
// FIXME: reprocessing the current command is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesOnThreadCutterStarted : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
