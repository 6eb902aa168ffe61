#include "sewing_controller/SWC/CSwcTTShifterStrategyScaleYOnlyStepStitchPattern.h"

#include "sewing_controller/SWC/SwcThreadTensionInternals.h"

namespace SWC {

bool CSwcTTShifterStrategyScaleYOnlyStepStitchPattern::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    return swctension::writeStitchCategoryTension(aParameter, swctension::kSewScaleY, 6.0, &swctension::stepStitchLookup, *myConfiguration,
                                                  "CSwcTTShifterEmpiricalStrategyScaleXControlled::notifyScaleChanged( ScaleY ");
}

void CSwcTTShifterStrategyScaleYOnlyStepStitchPattern::recalculate()
{
    notifyScaleChanged(swctension::controlLink(swctension::kSewScaleY));
}

void CSwcTTShifterStrategyScaleYOnlyStepStitchPattern::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = swctension::stepStitchLookup(*myConfiguration, aKey);
}

} // namespace SWC
