#pragma once
// The key "BackStepping Pressed": SEW_BACK_STEPPING becomes true.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpBackSteppingPressed : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;
};

} // namespace SWC
