/*
 * Does no more than check its controller at construction; the handler for the state messages is
 * empty.
 */
#include "sewing_controller/SWC/CSwcNeedlePositionXObserver.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

CSwcNeedlePositionXObserver::CSwcNeedlePositionXObserver(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CSwcNeedlePositionXObserver::~CSwcNeedlePositionXObserver() = default;

} // namespace SWC
