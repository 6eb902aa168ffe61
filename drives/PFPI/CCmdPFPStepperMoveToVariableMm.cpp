#include "drives/PFPI/CCmdPFPStepperMoveToVariableMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/core/ScriptNumbers.h"
#include "serialisation/SERI/AddSimple.h"

namespace PFPI {

void CCmdPFPStepperMoveToVariableMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPFPStepperMoveToVariableMm>);
}

CCmdPFPStepperMoveToVariableMm::CCmdPFPStepperMoveToVariableMm() = default;

CCmdPFPStepperMoveToVariableMm::CCmdPFPStepperMoveToVariableMm(const std::string& positionMm) : m_positionMm(positionMm)
{
}

CCmdPFPStepperMoveToVariableMm::~CCmdPFPStepperMoveToVariableMm() = default;

void CCmdPFPStepperMoveToVariableMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionMm", m_positionMm);
}

void CCmdPFPStepperMoveToVariableMm::doExecute()
{
    double value = 0;
    const CMDI::ScriptNumber read = CMDI::readScriptNumber(*this, m_positionMm, value);
    if (read != CMDI::ScriptNumber::eFound) {
        failUnreadable(m_positionMm, read == CMDI::ScriptNumber::eUndefined);
        return;
    }
    waitForArrival();
    m_sender.send(value);
}

} // namespace PFPI
