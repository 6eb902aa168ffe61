#pragma once
// Shifts the tension by the empirical table at the needle's jump.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewNeedlePosition(float OldPosition, float NewPosition) override;
};

} // namespace SWC
