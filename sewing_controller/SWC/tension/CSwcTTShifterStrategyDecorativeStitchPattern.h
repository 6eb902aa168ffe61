#pragma once
// For decorative stitches: the pattern's tension from the configured table over the stitch width
// (SEW_SCALE_X × 9 mm).
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStitchCategoryShifter.h"

namespace SWC {

class CSwcTTShifterStrategyDecorativeStitchPattern : public ASwcStitchCategoryShifter {
public:
    explicit CSwcTTShifterStrategyDecorativeStitchPattern(CSwcConfiguration* aConfiguration);
};

} // namespace SWC
