#pragma once
// The key "ActionTemporaryImmediatelyInsertSecuringStitches" toggles immediate securing stitches.
// FIXME: the toggle is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpActionTemporaryImmediatelyInsertSecuringStitches : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
