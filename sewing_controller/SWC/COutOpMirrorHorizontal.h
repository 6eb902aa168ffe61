#pragma once
// Publishes the horizontal mirrors of combination, pattern and segment.
// FIXME: the restart through the combination starter is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpMirrorHorizontal : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
