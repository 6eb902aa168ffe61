#include "host_link/AUC/CAutomaticUpdateController.h"

#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

CAutomaticUpdateController::CAutomaticUpdateController(FwThread* thread) : FwReactive(thread, false)
{
    TCSI_ASSERT(thread != nullptr);
    // Owned by the manager: the end of its thread must not delete it.
    setDeleteOnTerminate(false);
}

void CAutomaticUpdateController::getPreferredMode(AUCI::IAUCPreferredModeCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    TCSI_ASSERT(send(new evAUCGetPreferredMode(callback)));
}

std::int32_t CAutomaticUpdateController::handleEvent(FwEvent* event)
{
    if (!evAUCGetPreferredMode::isA(event)) {
        return kNotConsumed;
    }
    // FIXME: the update status (a restore pending after a software upload) decides the answer.
    static_cast<evAUCGetPreferredMode*>(event)->payload->onPreferredMode(false, 0, 0);
    return kConsumed;
}

} // namespace AUC
