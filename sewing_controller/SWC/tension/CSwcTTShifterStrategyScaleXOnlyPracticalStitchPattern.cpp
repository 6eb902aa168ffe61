/*
 * Binds the shared stitch-category shifter to SEW_SCALE_X, a factor of 9.0 and the practical
 * lookup. Width alone decides: a scale of 0.4 stands for 3.6 mm.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern.h"

#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern(
    CSwcConfiguration* aConfiguration)
    : ASwcStitchCategoryShifter(aConfiguration, swctension::kSewScaleX, 9.0, &swctension::practicalStitchLookup,
                                "CSwcTTShifterStrategyPracticalStitchPattern::notifyScaleChanged( ScaleX ")
{
}

} // namespace SWC
