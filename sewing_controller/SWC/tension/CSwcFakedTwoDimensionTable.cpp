/*
 * Holds one stored value-correction table at a time and answers two-key lookups from it. loadTable
 * must run first, and each further call replaces the table.
 */
#include "sewing_controller/SWC/tension/CSwcFakedTwoDimensionTable.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CValueCorrection.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

CSwcFakedTwoDimensionTable::CSwcFakedTwoDimensionTable() = default;

// Defaulted here and not in the header, because the unique_ptr can delete its table only where
// CValueCorrection is a complete type.
CSwcFakedTwoDimensionTable::~CSwcFakedTwoDimensionTable() = default;

bool CSwcFakedTwoDimensionTable::loadTable(const std::string& aName)
{
    // Frees the old table before the new one is read, so the two are not held in memory together.
    myValueCorrection.reset();
    myValueCorrection = swctension::loadValueCorrection(aName);
    TCSI_ASSERT(myValueCorrection != nullptr);
    return true;
}

bool CSwcFakedTwoDimensionTable::getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2,
                                                                    double& aValue)
{
    if (myValueCorrection == nullptr) {
        return false;
    }
    aValue = swctension::twoKeyLookup(*myValueCorrection, aKey1, aKey2);
    // The head names the strategy that first used this table.
    swctension::traceTwoKeyLookup(
        "CSwcTTShifterStrategyRegularPracticalStitchPattern::getCorrespondingThreadTensionValue(", aKey1, aKey2,
        aValue);
    return true;
}

} // namespace SWC
