/*
 * Ends successfully once a session variable has an exact value. The value is tested when the
 * command runs; if it differs, waitForChange decides between failing and watching, and
 * variableChanged then tests each change.
 */
#include "commands/CMDI/variables/CCmdCheckVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdCheckVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdCheckVariable>);
}

CCmdCheckVariable::CCmdCheckVariable() = default;

CCmdCheckVariable::~CCmdCheckVariable() = default;

void CCmdCheckVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
}

void CCmdCheckVariable::doExecute()
{
    // The context is not created here, so without one the command fails at once, whatever the
    // time-out.
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    if (variables == nullptr) {
        notifyFailed("No Variable-Context available. Missing CCmdSetVariable");
        return;
    }
    if (variables->hasValue(m_name, m_value)) {
        notifySuccessful();
        return;
    }
    waitForChange(*variables, m_timeoutMs);
}

void CCmdCheckVariable::variableChanged(const std::string& name, double value)
{
    // The command stays a watcher after its success, so isRunning keeps a later match from
    // notifying twice. The comparison has no tolerance: 0.1 + 0.2 does not match 0.3.
    if (isRunning() && name == m_name && value == m_value) {
        notifySuccessful();
    }
}

} // namespace CMDI
