/*
 * Takes one stored step position out of the session's position context, compares it with the last
 * reported one and sends a move only where they differ.
 */
#include "drives/FFYI/CCmdFFYPopPosition.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/FFYI/CCmdFFYPushPosition.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace FFYI {

void CCmdFFYPopPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFYPopPosition>);
}

CCmdFFYPopPosition::CCmdFFYPopPosition() = default;

CCmdFFYPopPosition::~CCmdFFYPopPosition() = default;

void CCmdFFYPopPosition::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Behavior", m_behavior, 0);
}

void CCmdFFYPopPosition::doExecute()
{
    // Null means that this session has no such context, which is reported apart from a context
    // that has run empty.
    auto* positions = getSession()->findContext<CCmdFFYPushPosition::CFFYPositionContext>();
    if (positions == nullptr) {
        // The scripts written for the machine look for this text as it stands.
        notifyFailed("No Position-Context available. Missing CCmdFFYPushPositionMm");
        return;
    }
    std::int32_t position = 0;
    if (!positions->pop(position)) {
        notifyFailed("FFYPopPosition: No Position on Stack");
        return;
    }
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLast();
    // An unknown position counts as not being there, so the move is sent. The tests must keep this
    // order, as each one guards the read after it.
    const bool there =
        !last.isNull() && !last->getWorkFeedSteps().isNull() && last->getWorkFeedSteps().getValue() == position;
    if (!there) {
        m_sender.send(position, m_behavior);
    }
    notifySuccessful();
}

} // namespace FFYI
