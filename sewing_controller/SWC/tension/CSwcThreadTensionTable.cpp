/*
 * Hands the map to the serialiser as one named collection, while the two-key lookup only traces
 * and never reads that map.
 */
#include "sewing_controller/SWC/tension/CSwcThreadTensionTable.h"

#include "serialisation/SERI/CSimpleMap.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

void CSwcThreadTensionTable::serialize(SERI::ISerContext& aContext)
{
    // The local wrapper works through a pointer to myTable, so the entries themselves stay in the
    // member.
    SERI::CSimpleMap<PDU::CSmartMap<float, float>> table("Table", &myTable);
    aContext.addCollection(table);
}

bool CSwcThreadTensionTable::getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2,
                                                                double& aValue)
{
    swctension::traceTwoKeyLookup(
        "CSwcTTShifterStrategyRegularPracticalStitchPattern::getCorrespondingThreadTensionValue(", aKey1, aKey2,
        aValue);
    return false;
}

} // namespace SWC
