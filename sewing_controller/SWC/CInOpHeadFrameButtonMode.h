#pragma once
// Follows SEW_HEAD_FRAME_BUTTON_MODE into the controller's key binding.
// FIXME: handing the mode to the controller is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpHeadFrameButtonMode : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
