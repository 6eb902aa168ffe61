#pragma once
// For practical stitches: the pattern's tension from the configured table over the stitch width
// (SEW_SCALE_X × 9 mm).
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStitchCategoryShifter.h"

namespace SWC {

class CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern : public ASwcStitchCategoryShifter {
public:
    explicit CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern(CSwcConfiguration* aConfiguration);
};

} // namespace SWC
