#pragma once
// The key "BackStepping Released": SEW_BACK_STEPPING becomes false.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpBackSteppingReleased : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;
};

} // namespace SWC
