/*
 * Takes the tension for decorative stitches from a lookup by the X scale: a scale change is
 * written through the shared helper, and the query by key reads the same lookup directly, without
 * writing.
 */
#include "sewing_controller/SWC/CSwcTTShifterStrategyDecorativeStitchPattern.h"

#include "sewing_controller/SWC/SwcThreadTensionInternals.h"

namespace SWC {

bool CSwcTTShifterStrategyDecorativeStitchPattern::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    return swctension::writeStitchCategoryTension(aParameter, swctension::kSewScaleX, 9.0, &swctension::decorativeStitchLookup, *myConfiguration,
                                                  "CSwcTTShifterStrategyDocorativeStitchPattern::notifyScaleChanged( ScaleX ");
}

void CSwcTTShifterStrategyDecorativeStitchPattern::recalculate()
{
    // Takes the same path as a real change, with the parameter fetched afresh; the result is
    // dropped.
    notifyScaleChanged(swctension::controlLink(swctension::kSewScaleX));
}

void CSwcTTShifterStrategyDecorativeStitchPattern::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = swctension::decorativeStitchLookup(*myConfiguration, aKey);
}

} // namespace SWC
