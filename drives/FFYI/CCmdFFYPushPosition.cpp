/*
 * Copies the step position out of the last state message into the session's position context,
 * where CCmdFFYPopPosition finds it by the same context type.
 */
#include "drives/FFYI/CCmdFFYPushPosition.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"

namespace FFYI {

void CCmdFFYPushPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFYPushPosition>);
}

CCmdFFYPushPosition::CCmdFFYPushPosition() = default;

CCmdFFYPushPosition::~CCmdFFYPushPosition() = default;

void CCmdFFYPushPosition::serialize(SERI::ISerContext&) {}

void CCmdFFYPushPosition::doExecute()
{
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLast();
    if (last.isNull()) {
        notifyFailed("CCmdFFYPushPosition: current position is unknown");
        return;
    }
    if (last->getWorkFeedSteps().isNull()) {
        notifyFailed("CCmdFFYPushPosition: no valid current position");
        return;
    }
    // Both null tests must come first, since the value is read here without another check; a push
    // that fails there stores nothing.
    getSession()->getContext<CFFYPositionContext>().push(last->getWorkFeedSteps().getValue());
    notifySuccessful();
}

} // namespace FFYI
