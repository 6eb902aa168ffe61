/*
 * Binds an out-operation to the controller, through its base, and to a function-chain statechart.
 */
#include "sewing_controller/SWC/COutOpFunctionChainIsActive.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

COutOpFunctionChainIsActive::COutOpFunctionChainIsActive(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : COutOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

// The statechart is held by raw pointer, so destruction leaves it alive.
COutOpFunctionChainIsActive::~COutOpFunctionChainIsActive() = default;

} // namespace SWC
