#pragma once
// Answers the horizontal mirrors of the combination and the pattern.
// FIXME: the needle-bar barrier and the restart is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpMirrorHorizontal : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
