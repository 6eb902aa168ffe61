/*
 * Sets up an out-operation with its controller, handed to the base, and a function-chain
 * statechart.
 */
#include "sewing_controller/SWC/COutOpRepeatRemainder.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

COutOpRepeatRemainder::COutOpRepeatRemainder(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : COutOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

// Deletes nothing: the statechart pointer is raw and borrowed.
COutOpRepeatRemainder::~COutOpRepeatRemainder() = default;

} // namespace SWC
