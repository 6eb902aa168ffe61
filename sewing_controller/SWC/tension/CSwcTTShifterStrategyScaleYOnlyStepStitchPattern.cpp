/*
 * Binds the shared stitch-category shifter to SEW_SCALE_Y, a factor of 6.0 and the step-stitch
 * lookup. Length alone decides: a scale of 0.5 stands for 3 mm.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleYOnlyStepStitchPattern.h"

#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

CSwcTTShifterStrategyScaleYOnlyStepStitchPattern::CSwcTTShifterStrategyScaleYOnlyStepStitchPattern(
    CSwcConfiguration* aConfiguration)
    : ASwcStitchCategoryShifter(aConfiguration, swctension::kSewScaleY, 6.0, &swctension::stepStitchLookup,
                                "CSwcTTShifterEmpiricalStrategyScaleXControlled::notifyScaleChanged( ScaleY ")
{
}

} // namespace SWC
