#pragma once
// Answers KVD_INSERT_SECURING_STITCHES_ON_TC: when it is true the current command is processed
// again (securing stitches at the thread cutter); the request is forwarded whatever its value.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesOnThreadCutterStarted : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
