/*
 * Keeps a subscription flag in step with the parameter observation of the borrowed operation
 * registry, and turns the snapshot switches into events posted to itself.
 */
#include "sewing_controller/SWC/CSwcMsgBusClient.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CSwcOperations.h"
#include "sewing_controller/SWC/SwcEvents.h"
#include "sewing_controller/SWC/SwcIdleStates.h"

namespace SWC {

CSwcMsgBusClient::CSwcMsgBusClient(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcMsgBusClient"), myStates(std::make_unique<SwcIdleStates>()), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    setRootState(&myStates->root);
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcMsgBusClient::~CSwcMsgBusClient()
{
    // The root state lives in myStates, which is destroyed before the base classes, so they must
    // let go of it first.
    setRootState(nullptr);
}

void CSwcMsgBusClient::subscribe(std::int16_t, std::int16_t, bool)
{
    mySubscribed = true;
    // Without a registry just the flag changes; one assigned later is not switched on here, so
    // assign it before subscribing.
    if (myOperations != nullptr) {
        myOperations->enableParameterObservation(true);
    }
}

void CSwcMsgBusClient::unsubscribe()
{
    mySubscribed = false;
    if (myOperations != nullptr) {
        myOperations->enableParameterObservation(false);
    }
}

void CSwcMsgBusClient::disableSnapshot()
{
    postSwcEvent(*this, new evSWCDisableSnapshot);
}

void CSwcMsgBusClient::enableSnapshot()
{
    postSwcEvent(*this, new evSWCEnableSnapshot);
}

} // namespace SWC
