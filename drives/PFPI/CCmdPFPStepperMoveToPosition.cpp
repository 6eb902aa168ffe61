#include "drives/PFPI/CCmdPFPStepperMoveToPosition.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace PFPI {

void CCmdPFPStepperMoveToPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPFPStepperMoveToPosition>);
}

CCmdPFPStepperMoveToPosition::CCmdPFPStepperMoveToPosition() = default;

CCmdPFPStepperMoveToPosition::CCmdPFPStepperMoveToPosition(std::int32_t positionSteps) : m_positionSteps(positionSteps)
{
}

CCmdPFPStepperMoveToPosition::~CCmdPFPStepperMoveToPosition() = default;

void CCmdPFPStepperMoveToPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
}

void CCmdPFPStepperMoveToPosition::doExecute()
{
    const MMU::CRcPtr<CMsgPFPStepperStateChanged> last = CMsgPFPStepperStateChanged::getLast();
    if (!last.isNull() && arrived(*last)) {
        notifySuccessful();
        return;
    }
    waitForArrival();
    m_sender.send(m_positionSteps);
}

bool CCmdPFPStepperMoveToPosition::arrived(const CMsgPFPStepperStateChanged& state) const
{
    return !state.getPositionSteps().isNull() && state.getPositionSteps().getValue() == m_positionSteps;
}

} // namespace PFPI
