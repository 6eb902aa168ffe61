/*
 * Turns three notices into events for this object's own statechart. Repeated notices do not pile
 * up: a second cancel arriving while the first still exists adds nothing. The idle states are the
 * root from construction until the destructor detaches them.
 */
#include "sewing_controller/SWC/CSwcFunctionChainSecuring.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/SwcEvents.h"
#include "sewing_controller/SWC/SwcIdleStates.h"

namespace SWC {

CSwcFunctionChainSecuring::CSwcFunctionChainSecuring(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcFunctionChainSecuring"), myStates(std::make_unique<SwcIdleStates>()), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    setRootState(&myStates->root);
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcFunctionChainSecuring::~CSwcFunctionChainSecuring()
{
    // Must come before the members are destroyed, since the reactive base outlives myStates.
    setRootState(nullptr);
}

void CSwcFunctionChainSecuring::receiveEvSwcCancelFunctionChainSecuring()
{
    // The check goes by event class, so a waiting cancel does not hold back the two other events.
    postSwcEventIfNoneExists<evSwcCancelFunctionChainSecuring>(*this);
}

void CSwcFunctionChainSecuring::receivEevSwcFunctionChainMachineStopped()
{
    postSwcEventIfNoneExists<evSwcFunctionChainMachineStopped>(*this);
}

void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainStopPositionReached()
{
    postSwcEventIfNoneExists<evSwcFunctionChainStopPositionReached>(*this);
}

} // namespace SWC
