/*
 * Binds the shared stitch-category shifter to SEW_SCALE_X, a factor of 9.0 and the decorative
 * lookup. A scale of 0.5 thus stands for a 4.5 mm width.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDecorativeStitchPattern.h"

#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

CSwcTTShifterStrategyDecorativeStitchPattern::CSwcTTShifterStrategyDecorativeStitchPattern(
    CSwcConfiguration* aConfiguration)
    : ASwcStitchCategoryShifter(aConfiguration, swctension::kSewScaleX, 9.0, &swctension::decorativeStitchLookup,
                                "CSwcTTShifterStrategyDocorativeStitchPattern::notifyScaleChanged( ScaleX ")
{
}

} // namespace SWC
