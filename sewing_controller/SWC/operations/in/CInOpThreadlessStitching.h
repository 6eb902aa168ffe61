#pragma once
// Follows KVD_THREADLESS_STITCHING into the main drive's conditions for threadless stitching: true
// sets them, false restores the conditions before.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpThreadlessStitching : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
