/*
 * Passes the processor's questions and notices straight to the controller on the calling thread
 * and keeps no state but the controller pointer. That pointer is not owned, so the controller must
 * outlive this callback.
 */
#include "sewing_controller/SWC/CSewingControllerCB.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

CSewingControllerCB::CSewingControllerCB(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CSewingControllerCB::~CSewingControllerCB() = default;

bool CSewingControllerCB::getSpareValue(std::int32_t& aThreshold)
{
    // The controller's bool is the answer to the processor; aThreshold is left entirely to the
    // controller.
    return myController->getDragAndDropRegularSize(aThreshold);
}

bool CSewingControllerCB::getElongationDelay(std::int32_t& aMilliseconds)
{
    return myController->getElongationProcessDelayTime(aMilliseconds);
}

void CSewingControllerCB::distributorEventA()
{
    myController->resetTieUpStitches();
}

void CSewingControllerCB::distributorEventB()
{
    myController->applyDeclutchDemand();
}

void CSewingControllerCB::distributorEventC()
{
    myController->restoreDeclutch();
}

void CSewingControllerCB::requestParameterChange(std::int32_t aParameterId, bool aValue)
{
    // The controller takes 16-bit ids, so aParameterId must fit into that range or the cast
    // changes it.
    myController->requestParameterChange(static_cast<std::int16_t>(aParameterId), aValue);
}

void CSewingControllerCB::parameterChanged(PARI::ParameterConstPtr aParameter)
{
    // A null parameter is dropped here, so the controller's publication does not have to deal with
    // one.
    if (!aParameter.isNull()) {
        myController->publishParameterChanged(aParameter);
    }
}

} // namespace SWC
