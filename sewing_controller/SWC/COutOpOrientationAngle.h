#pragma once
// Publishes the orientation angles of combination and pattern.
// FIXME: the orientation handling is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpOrientationAngle : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
