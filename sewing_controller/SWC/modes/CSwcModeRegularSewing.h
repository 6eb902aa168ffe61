#pragma once
// Regular sewing: the base behaviour throughout.
// Thread: the sewing-controller manager's. Owned by the mode changer.
#include "sewing_controller/SWC/modes/CSwcMode.h"

namespace SWC {

class CSwcModeRegularSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;
};

} // namespace SWC
