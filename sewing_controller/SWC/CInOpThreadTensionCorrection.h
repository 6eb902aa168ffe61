#pragma once
// Answers SEW_THREAD_TENSION_CORRECTION: the correction is added to the thread tension.
// FIXME: adding the correction is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpThreadTensionCorrection : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
