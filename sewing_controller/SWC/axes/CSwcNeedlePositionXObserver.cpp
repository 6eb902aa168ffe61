/*
 * Remembers where the needle last stood: each state message overwrites the stored steps unless the
 * controller reports a running machine.
 */
#include "sewing_controller/SWC/axes/CSwcNeedlePositionXObserver.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

CSwcNeedlePositionXObserver::CSwcNeedlePositionXObserver(ISewingController* aController) : myController(aController)
{
    // Checked once here because the message handler uses the controller without a null test.
    TCSI_ASSERT(aController != nullptr);
}

CSwcNeedlePositionXObserver::~CSwcNeedlePositionXObserver() = default;

void CSwcNeedlePositionXObserver::onMsgNPXStateChanged(NPXI::CMsgNPXStateChanged* aMessage)
{
    if (!myController->isMachineRunning()) {
        myPositionSteps = aMessage->getPositionSteps();
    }
}

} // namespace SWC
