#include "host_link/AUC/CAutomaticUpdateController.h"

#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

namespace {

class evAUCGetPreferredMode : public FwEvent {
public:
    explicit evAUCGetPreferredMode(AUCI::IAUCPreferredModeCB* callback)
        : FwEvent(CAutomaticUpdateController::kEvAUCGetPreferredMode), callback(callback)
    {
    }
    AUCI::IAUCPreferredModeCB* callback;
};

} // namespace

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
    if (event->getId() != kEvAUCGetPreferredMode) {
        return kNotConsumed;
    }
    // FIXME: the update status (a restore pending after a software upload) decides the answer.
    static_cast<evAUCGetPreferredMode*>(event)->callback->onPreferredMode(false, 0, 0);
    return kConsumed;
}

} // namespace AUC
