#pragma once
// The service adjustment of the stitch balance: regular sewing under the
// adjustment's own run conditions.
// Thread: the sewing-controller manager's. Owned by the mode changer.
#include "sewing_controller/SWC/modes/CSwcMode.h"

namespace SWC {

class CSwcModeServiceBalanceAdjustmentSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;

    void doSetConditions() override;
};

} // namespace SWC
