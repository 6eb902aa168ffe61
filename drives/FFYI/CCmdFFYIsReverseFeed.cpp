/*
 * Turns the sign of the last reported step position into the command's success or failure; it
 * reads the kept state message and sends nothing itself.
 */
#include "drives/FFYI/CCmdFFYIsReverseFeed.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"

namespace FFYI {

void CCmdFFYIsReverseFeed::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFYIsReverseFeed>);
}

CCmdFFYIsReverseFeed::CCmdFFYIsReverseFeed() = default;

CCmdFFYIsReverseFeed::~CCmdFFYIsReverseFeed() = default;

void CCmdFFYIsReverseFeed::serialize(SERI::ISerContext&) {}

void CCmdFFYIsReverseFeed::doExecute()
{
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLast();
    if (last.isNull()) {
        notifyFailed("CCmdFFYIsReverseFeed: current position is unknown");
        return;
    }
    // A state message may have arrived and still carry no position, so this case is separate from
    // having no message.
    if (last->getWorkFeedSteps().isNull()) {
        notifyFailed("CCmdFFYIsReverseFeed: no valid current position");
        return;
    }
    // The answer no is a failure without a trace.
    if (last->getWorkFeedSteps().getValue() < 0) {
        // Strictly below zero: -1 succeeds, 0 does not.
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace FFYI
