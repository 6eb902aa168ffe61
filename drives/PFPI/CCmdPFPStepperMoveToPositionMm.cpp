#include "drives/PFPI/CCmdPFPStepperMoveToPositionMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

#include <cmath>
#include <string>

namespace PFPI {

void CCmdPFPStepperMoveToPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPFPStepperMoveToPositionMm>);
}

CCmdPFPStepperMoveToPositionMm::CCmdPFPStepperMoveToPositionMm() = default;

CCmdPFPStepperMoveToPositionMm::CCmdPFPStepperMoveToPositionMm(double positionMm) : m_positionMm(positionMm) {}

CCmdPFPStepperMoveToPositionMm::~CCmdPFPStepperMoveToPositionMm() = default;

void CCmdPFPStepperMoveToPositionMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionMm", m_positionMm);
}

void CCmdPFPStepperMoveToPositionMm::doExecute()
{
    if (!std::isfinite(m_positionMm)) {
        notifyFailed("PositionMm " + std::to_string(m_positionMm) + " is no height: no move");
        return;
    }
    waitForArrival();
    m_sender.send(m_positionMm);
}

} // namespace PFPI
