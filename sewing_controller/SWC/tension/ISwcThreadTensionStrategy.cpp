/*
 * Looks up a thread tension by two keys on behalf of the strategies: the keys and table go to
 * swctension::twoKeyLookup and the result is traced. The lookup is static and uses no strategy
 * state; the constructor only keeps the configuration pointer for derived classes.
 */
#include "sewing_controller/SWC/tension/ISwcThreadTensionStrategy.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CValueCorrection.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

ISwcThreadTensionStrategy::ISwcThreadTensionStrategy(CSwcConfiguration* aConfiguration)
    : myConfiguration(aConfiguration)
{
    TCSI_ASSERT(myConfiguration != nullptr);
}

bool ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2,
                                                                   double& aValue, const PDU::CValueCorrection* aTable)
{
    if (aTable == nullptr) {
        return false;
    }
    aValue = swctension::twoKeyLookup(*aTable, aKey1, aKey2);
    // The head ends in an open parenthesis, which traceTwoKeyLookup closes after the value.
    swctension::traceTwoKeyLookup("ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue(", aKey1, aKey2,
                                  aValue);
    return true;
}

} // namespace SWC
