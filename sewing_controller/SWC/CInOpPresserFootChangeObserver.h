#pragma once
// Answers KVD_PRESSER_FOOT_NAME: tells the controller the presser foot changed.
// FIXME: telling the controller is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpPresserFootChangeObserver : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
