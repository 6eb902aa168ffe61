#pragma once
// For practical stitches: the pattern's tension from the configured table over the stitch width (X scale × 9 mm).
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    // Writes the table's offset as the pattern tension's DEFAULT value, unless the pattern's
    // tension holds a TEMP value; only a change of SEW_SCALE_X with a TEMP value counts. True when written.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
    // The scale change again with the current SEW_SCALE_X.
    void recalculate() override;
    // aValue := the configured point table's offset at aKey (millimetres).
    virtual void getCorrespondingThreadTensionValue(const double& aKey, double& aValue);
};

} // namespace SWC
