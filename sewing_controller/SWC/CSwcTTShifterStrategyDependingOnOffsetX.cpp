/*
 * Turns the current X offset and Y scale into two keys, looks up a factor in the table and sets it
 * as the emphasis of the tension axis. Both recalculate and a change notification take this path
 * and read the parameters afresh. initializeTables loads the table, so it belongs before the first
 * calculation.
 */
#include "sewing_controller/SWC/CSwcTTShifterStrategyDependingOnOffsetX.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/SwcTrace.h"

namespace SWC {

// The table pointer is set from the start, so a lookup before initializeTables meets the table not
// yet loaded rather than a null pointer.
CSwcTTShifterStrategyDependingOnOffsetX::CSwcTTShifterStrategyDependingOnOffsetX(CSwcConfiguration* aConfiguration)
    : ISwcThreadTensionShifter(aConfiguration), myCurrentTable(&myFakedTable)
{
}

void CSwcTTShifterStrategyDependingOnOffsetX::initializeTables()
{
    myFakedTable.loadTable(kTypeName);
    myCurrentTable = &myFakedTable;
    TCSI_ASSERT(myCurrentTable != nullptr);
}

void CSwcTTShifterStrategyDependingOnOffsetX::recalculate()
{
    notifyScaleChanged(swctension::controlLink(swctension::kSewOffsetX));
}

bool CSwcTTShifterStrategyDependingOnOffsetX::getCorrespondingThreadTensionValue(const double& aKey1,
                                                                                 const double& aKey2, double& aValue)
{
    const bool found = myCurrentTable != nullptr && myCurrentTable->getCorrespondingThreadTensionValue(aKey1, aKey2, aValue);
    swctension::traceTwoKeyLookup("CSwcTTShifterStrategyRegularPracticalStitchPattern::getCorrespondingThreadTensionValue(",
                                  aKey1, aKey2, aValue);
    return found;
}

// The one-key form bypasses the two-key table and uses the lookup for practical stitches.
void CSwcTTShifterStrategyDependingOnOffsetX::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = swctension::practicalStitchLookup(*myConfiguration, aKey);
}

bool CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged(const PARI::ParameterConstPtr&)
{
    // Without the thread-tension parameter nothing is calculated and the axis keeps its emphasis.
    if (swctension::controlLink(swctension::kSewThreadTension).isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr offsetX = swctension::controlLink(swctension::kSewOffsetX);
    const PARI::ParameterConstPtr scaleY = swctension::controlLink(swctension::kSewScaleY);
    double key1 = 0.0;
    double key2 = 0.0;
    if (swctension::hasTempValue(offsetX)) {
        // Shifts the offset by one, then scales it: -1 gives 0, 0 gives 5 and 1 gives 10. A
        // missing value leaves the key at 0, the same as offset -1, not as offset 0.
        key1 = (swctension::tempValue(offsetX) + 1.0) * 5.0;
    }
    if (swctension::hasTempValue(scaleY)) {
        // Turns the scale into a length as a share of the largest Y feed: with a maximum of 6, a
        // scale of 0.5 gives 3.
        key2 = swctension::tempValue(scaleY) * swctension::feedYMax();
    }
    // Starts at zero, so the emphasis becomes 0 if the lookup writes no value; its result is not
    // consulted here.
    double factor = 0.0;
    getCorrespondingThreadTensionValue(key1, key2, factor);
    swctension::traceMaster("CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged");
    swctension::traceMaster("             OffsetX = " + traceNumber(key1));
    swctension::traceMaster("              ScaleY = " + traceNumber(key2));
    swctension::traceMaster(" ThreadTensionOffset = " + traceNumber(factor));
    swctension::tensionAxis()->setEmphasis(static_cast<float>(factor));
    return true;
}

} // namespace SWC
