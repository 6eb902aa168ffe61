#pragma once
// Answers SEW_PRESSER_FOOT_PRESSURE and sets the dedicated pressure to the same value.
// FIXME: the dedicated pressure is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPresserFootPressure : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
