/*
 * Answers two-key lookups from the current table and single-key lookups from the practical
 * stitch's configured points. The current table is set from construction on but holds data only
 * once initializeTables has loaded it, so that call must come before the first two-key lookup.
 */
#include "sewing_controller/SWC/tension/ASwcTableDrivenShifter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

ASwcTableDrivenShifter::ASwcTableDrivenShifter(CSwcConfiguration* aConfiguration, const char* aTypeName)
    : ISwcThreadTensionShifter(aConfiguration), ASwcStoredType(aTypeName), myCurrentTable(&myFakedTable)
{
}

void ASwcTableDrivenShifter::initializeTables()
{
    // The qualified call bypasses any override of getName, so the table is found by the name given
    // to the constructor.
    myFakedTable.loadTable(ASwcStoredType::getName());
    myCurrentTable = &myFakedTable;
    TCSI_ASSERT(myCurrentTable != nullptr);
}

bool ASwcTableDrivenShifter::getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2,
                                                                double& aValue)
{
    const bool found =
        myCurrentTable != nullptr && myCurrentTable->getCorrespondingThreadTensionValue(aKey1, aKey2, aValue);
    swctension::traceTwoKeyLookup(
        "CSwcTTShifterStrategyRegularPracticalStitchPattern::getCorrespondingThreadTensionValue(", aKey1, aKey2,
        aValue);
    return found;
}

void ASwcTableDrivenShifter::getCorrespondingThreadTensionValue(const double& aKey, double& aValue)
{
    aValue = swctension::practicalStitchLookup(*myConfiguration, aKey);
}

} // namespace SWC
