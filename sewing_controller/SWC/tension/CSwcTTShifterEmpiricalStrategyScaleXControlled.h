#pragma once
// Shifts the tension by the empirical table at the pattern's X scale factor, when SEW_SCALE_X changes.
// Its handler is the strategy's scale notification, so a scale change reaches it as current shifter.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTShifterEmpiricalStrategyScaleXControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
