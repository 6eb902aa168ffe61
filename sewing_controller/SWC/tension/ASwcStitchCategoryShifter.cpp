/*
 * Follows one scale parameter and passes each change, with the category's key factor, lookup
 * function and trace head, to the shared routine that writes the tension. Changes and
 * recalculations take the same path.
 */
#include "sewing_controller/SWC/tension/ASwcStitchCategoryShifter.h"

#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

ASwcStitchCategoryShifter::ASwcStitchCategoryShifter(CSwcConfiguration* aConfiguration, std::uint16_t aScaleId,
                                                     double aKeyFactor, Lookup aLookup, const char* aTraceHead)
    : ISwcThreadTensionShifter(aConfiguration), myScaleId(aScaleId), myKeyFactor(aKeyFactor), myLookup(aLookup),
      myTraceHead(aTraceHead)
{
}

bool ASwcStitchCategoryShifter::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    return swctension::writeStitchCategoryTension(aParameter, myScaleId, myKeyFactor, myLookup, *myConfiguration,
                                                  myTraceHead);
}

void ASwcStitchCategoryShifter::recalculate()
{
    // Sending the current scale through the change handler applies the same conditions as a real
    // change; the result is dropped.
    notifyScaleChanged(swctension::controlLink(myScaleId));
}

void ASwcStitchCategoryShifter::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = myLookup(*myConfiguration, aKey);
}

} // namespace SWC
