#pragma once
// Follows the machine's upper-feed Y factor and offset into the coordinate distributor.
// FIXME: handing the factor on is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpMachineUpperFeedYFactorChanged : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
