#include "drives/PFPI/CCmdPFPStepperMoveToVariablePosition.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/core/ScriptNumbers.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace PFPI {

void CCmdPFPStepperMoveToVariablePosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdPFPStepperMoveToVariablePosition>);
}

CCmdPFPStepperMoveToVariablePosition::CCmdPFPStepperMoveToVariablePosition() = default;

CCmdPFPStepperMoveToVariablePosition::CCmdPFPStepperMoveToVariablePosition(const std::string& position)
    : m_position(position)
{
}

CCmdPFPStepperMoveToVariablePosition::~CCmdPFPStepperMoveToVariablePosition() = default;

void CCmdPFPStepperMoveToVariablePosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Position", m_position);
}

void CCmdPFPStepperMoveToVariablePosition::doExecute()
{
    std::int32_t value = 0;
    const CMDI::ScriptNumber read = CMDI::readScriptWholeNumber(*this, m_position, CMDI::NumberForm::eDecimal, value);
    if (read != CMDI::ScriptNumber::eFound) {
        failUnreadable(m_position, read == CMDI::ScriptNumber::eUndefined);
        return;
    }
    waitForArrival();
    m_sender.send(value);
}

} // namespace PFPI
