#pragma once
// The key "ActionTemporaryImmediatelyInsertSecuringStitches" toggles immediate securing stitches:
// off while KVD_INSERT_SECURING_STITCHES_IS_ACTIVE was last announced true, else on.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpActionTemporaryImmediatelyInsertSecuringStitches : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;
};

} // namespace SWC
