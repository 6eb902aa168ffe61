/*
 * Copies the position of the last state message into the session's position context and finishes
 * within doExecute, without waiting for the stepper.
 */
#include "drives/TTAI/CCmdTTAStepperPushPosition.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"

namespace TTAI {

void CCmdTTAStepperPushPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdTTAStepperPushPosition>);
}

CCmdTTAStepperPushPosition::CCmdTTAStepperPushPosition() = default;

CCmdTTAStepperPushPosition::~CCmdTTAStepperPushPosition() = default;

void CCmdTTAStepperPushPosition::serialize(SERI::ISerContext&) {}

void CCmdTTAStepperPushPosition::doExecute()
{
    // The pointer is kept for all reads, so the checks and the stored value concern one message
    // even if a newer state arrives meanwhile.
    const MMU::CRcPtr<CMsgTTAStepperStateChanged> last = CMsgTTAStepperStateChanged::getLast();
    if (last.isNull()) {
        notifyFailed("TTA Stepper not yet initialized");
        return;
    }
    if (last->getPositionSteps().isNull()) {
        notifyFailed("Current Position is not available");
        return;
    }
    getSession()->getContext<CTTAPositionContext>().push(last->getPositionSteps().getValue());
    notifySuccessful();
}

} // namespace TTAI
