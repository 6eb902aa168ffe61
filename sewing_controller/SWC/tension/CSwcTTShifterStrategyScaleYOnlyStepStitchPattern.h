#pragma once
// For step stitches: the pattern's tension from the configured table over the stitch length
// (SEW_SCALE_Y × 6 mm).
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStitchCategoryShifter.h"

namespace SWC {

class CSwcTTShifterStrategyScaleYOnlyStepStitchPattern : public ASwcStitchCategoryShifter {
public:
    explicit CSwcTTShifterStrategyScaleYOnlyStepStitchPattern(CSwcConfiguration* aConfiguration);
};

} // namespace SWC
