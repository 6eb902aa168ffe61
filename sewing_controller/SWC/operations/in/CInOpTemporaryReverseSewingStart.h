#pragma once
// The key "ReverseSewing Start": SEW_TEMPORARY_REVERSE_Y becomes true.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpTemporaryReverseSewingStart : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;
};

} // namespace SWC
