#pragma once
// Shifts the tension in steps by the size of the needle's jump: 0 up to 1 mm, 0.05 up to 2 mm,
// 0.075 up to 6 mm, 0.1 beyond; the emphasis is not used.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTSVelkoStrategyNeedleStrokeControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewNeedlePosition(float OldPosition, float NewPosition) override;
};

} // namespace SWC
