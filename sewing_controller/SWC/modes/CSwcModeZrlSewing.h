#pragma once
// Sewing with the stitch regulator: the regulator's registration, conditions and preparation.
// Thread: the sewing-controller manager's. Owned by the mode changer.
#include "sewing_controller/SWC/modes/CSwcMode.h"

namespace SWC {

class CSwcModeZrlSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;

    void doEnterWorking() override;
    void doSetConditions() override;
    void doStartMode() override;
};

} // namespace SWC
