#include "drives/MSSI/CCmdMSSGetStateChangeToVariable.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/MSSI/CMSSCmdContext.h"
#include "drives/MSSI/MssiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace MSSI {

void CCmdMSSGetStateChangeToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSGetStateChangeToVariable>);
}

CCmdMSSGetStateChangeToVariable::CCmdMSSGetStateChangeToVariable() = default;

CCmdMSSGetStateChangeToVariable::~CCmdMSSGetStateChangeToVariable() = default;

void CCmdMSSGetStateChangeToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_stateVariable);
    SERI::addSimple(context, "Id", m_idVariable);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdMSSGetStateChangeToVariable::doExecute()
{
    CMSSCmdContext& context = contextOf(*this);
    m_startState = CMSSCmdContext::getLastState();
    if (waitForAnswer(m_timeoutMs)) {
        context.setCallback(this);
    }
}

void CCmdMSSGetStateChangeToVariable::onMSSSet(std::int32_t state, std::uint32_t, std::int32_t id)
{
    if (!isRunning() || state == m_startState) {
        return;
    }
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    if (variables == nullptr) {
        notifyFailed();
        return;
    }
    variables->setVariable(m_stateVariable, state);
    variables->setVariable(m_idVariable, id);
    notifySuccessful();
}

void CCmdMSSGetStateChangeToVariable::onTimeout()
{
    notifyFailed();
}

} // namespace MSSI
