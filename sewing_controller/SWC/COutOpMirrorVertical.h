#pragma once
// Publishes the vertical mirrors of combination, pattern and segment.
// FIXME: the snapshot refresh is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpMirrorVertical : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
