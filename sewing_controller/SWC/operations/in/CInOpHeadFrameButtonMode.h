#pragma once
// Follows SEW_HEAD_FRAME_BUTTON_MODE into the controller's choice of the head-frame keys.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpHeadFrameButtonMode : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
