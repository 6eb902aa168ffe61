#pragma once
// The key "ReverseSewing Stop": SEW_TEMPORARY_REVERSE_Y becomes false.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpTemporaryReverseSewingStop : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;
};

} // namespace SWC
