/*
 * One key press either cancels or starts the securing, never both. The helpers shared with
 * CInOpFunctionChainSecuring decide which, and the start event carries the current pattern's
 * index.
 */
#include "sewing_controller/SWC/operations/in/CInOpFunctionChainPatternTemporaryBreakAtEnd.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

CInOpFunctionChainPatternTemporaryBreakAtEnd::CInOpFunctionChainPatternTemporaryBreakAtEnd(
    ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : CInOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    // Checked once here, because execute() dereferences the pointer without a test.
    TCSI_ASSERT_AT(aFunctionChainSecuring != nullptr, 47);
}

CInOpFunctionChainPatternTemporaryBreakAtEnd::~CInOpFunctionChainPatternTemporaryBreakAtEnd() = default;

void CInOpFunctionChainPatternTemporaryBreakAtEnd::execute()
{
    // The order matters: with the key inactive the cancelling call is not even tried, and a
    // successful cancel uses up the press.
    if (!inop::isFunctionChainKeyActive(controller()) ||
        inop::cancelFunctionChainWhenSecuring(controller(), *myFunctionChainSecuring)) {
        return;
    }
    // Arming comes before the start event.
    inop::primeFunctionChain(controller(), *myFunctionChainSecuring);
    myFunctionChainSecuring->receiveEvSwcStartFunctionChainSecuring(CSWCHelper::getPatternIndex());
}

} // namespace SWC
