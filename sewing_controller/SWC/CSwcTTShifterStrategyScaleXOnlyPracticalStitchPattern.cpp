#include "sewing_controller/SWC/CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern.h"

#include "sewing_controller/SWC/SwcThreadTensionInternals.h"

namespace SWC {

bool CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    return swctension::writeStitchCategoryTension(aParameter, swctension::kSewScaleX, 9.0, &swctension::practicalStitchLookup, *myConfiguration,
                                                  "CSwcTTShifterStrategyPracticalStitchPattern::notifyScaleChanged( ScaleX ");
}

void CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern::recalculate()
{
    notifyScaleChanged(swctension::controlLink(swctension::kSewScaleX));
}

void CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = swctension::practicalStitchLookup(*myConfiguration, aKey);
}

} // namespace SWC
