#pragma once
// Answers SEW_PERMANENT_REVERSE_Y: the request goes to the processor as requested, as with the
// generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPermanentReverseSewing : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
