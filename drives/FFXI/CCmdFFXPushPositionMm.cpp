/*
 * Reads the feed's position from the last state message, converts it to millimetres and stores it
 * in the session, ending within doExecute in either success or failure.
 */
#include "drives/FFXI/CCmdFFXPushPositionMm.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"

namespace FFXI {

void CCmdFFXPushPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFXPushPositionMm>);
}

CCmdFFXPushPositionMm::CCmdFFXPushPositionMm() = default;

CCmdFFXPushPositionMm::~CCmdFFXPushPositionMm() = default;

void CCmdFFXPushPositionMm::serialize(SERI::ISerContext&) {}

void CCmdFFXPushPositionMm::doExecute()
{
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLast();
    // The message pointer is tested first, because the second test dereferences it.
    if (last.isNull() || last->getWorkFeedSteps().isNull()) {
        notifyFailed();
        return;
    }
    // The conversion looks up the last state message itself and can answer null, hence the check
    // before getValue.
    const PARI::CNullableValue<float> mm = CMsgFFXWorkFeedStateChanged::stepsToMm(last->getWorkFeedSteps().getValue());
    if (mm.isNull()) {
        notifyFailed();
        return;
    }
    // Stored before success is reported, so a command that runs next finds it.
    getSession()->getContext<CFFXPositionContext>().push(mm.getValue());
    notifySuccessful();
}

} // namespace FFXI
