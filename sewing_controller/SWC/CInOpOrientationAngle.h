#pragma once
// Answers the orientation angles of the combination and the pattern.
// FIXME: its own refusal trace is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpOrientationAngle : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
