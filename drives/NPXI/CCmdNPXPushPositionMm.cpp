/*
 * Converts the last reported step position to millimetres and pushes it to the session's position
 * context, all within doExecute(). Because millimetres are stored, the later move converts them
 * with the mapping that is current at that time.
 */
#include "drives/NPXI/CCmdNPXPushPositionMm.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"

namespace NPXI {

void CCmdNPXPushPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXPushPositionMm>);
}

CCmdNPXPushPositionMm::CCmdNPXPushPositionMm() = default;

CCmdNPXPushPositionMm::~CCmdNPXPushPositionMm() = default;

void CCmdNPXPushPositionMm::serialize(SERI::ISerContext&) {}

void CCmdNPXPushPositionMm::doExecute()
{
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLast();
    // A state message may carry a null position, so the pointer is tested first and then the
    // position.
    if (last.isNull() || last->getPositionSteps().isNull()) {
        notifyFailed();
        return;
    }
    const PARI::CNullableValue<float> mm = CMsgNPXStateChanged::stepsToMm(last->getPositionSteps().getValue());
    if (mm.isNull()) {
        notifyFailed();
        return;
    }
    // The context is looked up by its type, so CCmdNPXPopPositionMm must name this same class to
    // find the value.
    getSession()->getContext<CNPXPositionContext>().push(mm.getValue());
    notifySuccessful();
}

} // namespace NPXI
