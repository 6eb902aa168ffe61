#pragma once
// Answers SEW_ELONGATION_FACTOR and SEW_ELONGATION_SIZE_FACTOR while the machine stands.
// FIXME: the running check and the size factor is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpElongation : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
