#pragma once
// Free-hand sewing with the stitch regulator: its registration, conditions and preparation.
// Thread: the sewing-controller manager's. Owned by the mode changer.
#include "sewing_controller/SWC/modes/CSwcMode.h"

namespace SWC {

class CSwcModeZrlFreeHandSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;

    void doEnterWorking() override;
    void doSetConditions() override;
    void doStartMode() override;
};

} // namespace SWC
