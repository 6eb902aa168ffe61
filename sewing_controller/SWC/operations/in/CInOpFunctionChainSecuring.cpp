/*
 * Each key press takes the first case that fits: key inactive, chain under way, securing already
 * on, or a new chain. The first three end the press; the last arms the statechart and, when no
 * repetitions remain, starts it at once.
 */
#include "sewing_controller/SWC/operations/in/CInOpFunctionChainSecuring.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

namespace {

// A pattern or the combination has repetitions still to sew.
bool hasRepetitionsLeft()
{
    // A remainder of 1 no longer counts as a repetition left, while 2 does; a missing output is
    // read as 0. One of the two counters is enough.
    return inop::longOf(inop::stateOutput(inop::kSewPatternRepeatRemainder), 0) > 1 ||
           inop::longOf(inop::stateOutput(inop::kSewCombinationRepeatRemainder), 0) > 1;
}

} // namespace

CInOpFunctionChainSecuring::CInOpFunctionChainSecuring(ISewingController* aController,
                                                       CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : CInOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT_AT(aFunctionChainSecuring != nullptr, 47);
}

CInOpFunctionChainSecuring::~CInOpFunctionChainSecuring() = default;

void CInOpFunctionChainSecuring::execute()
{
    if (!inop::isFunctionChainKeyActive(controller())) {
        return;
    }
    // A chain that has left its idle state is switched off through the controller, before the
    // securing itself is looked at.
    if (!myFunctionChainSecuring->isIdle()) {
        controller().disableFunctionChainSecuring();
        return;
    }
    // Read before the calls that cancel or arm, so the decision rests on the state at the key
    // press.
    const bool repetitionsLeft = hasRepetitionsLeft();
    if (inop::cancelFunctionChainWhenSecuring(controller(), *myFunctionChainSecuring)) {
        return;
    }
    inop::primeFunctionChain(controller(), *myFunctionChainSecuring);
    // With repetitions left the chain is only armed; it starts when they are sewn.
    if (!repetitionsLeft) {
        // Sends -1 where the key for the pattern's end sends a pattern index.
        myFunctionChainSecuring->receiveEvSwcStartFunctionChainSecuring(-1);
    }
}

} // namespace SWC
