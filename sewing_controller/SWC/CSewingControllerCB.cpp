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
    return myController->getDragAndDropRegularSize(aThreshold);
}

bool CSewingControllerCB::getElongationDelay(std::int32_t& aMilliseconds)
{
    return myController->getElongationProcessDelayTime(aMilliseconds);
}

} // namespace SWC
