/*
 * Adds a fixed amount to a session variable by reading it, adding and storing the sum, and refuses
 * to create what is missing.
 */
#include "commands/CMDI/variables/CCmdIncrementVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdIncrementVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdIncrementVariable>);
}

CCmdIncrementVariable::CCmdIncrementVariable() = default;

CCmdIncrementVariable::~CCmdIncrementVariable() = default;

void CCmdIncrementVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
}

void CCmdIncrementVariable::doExecute()
{
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    // Kept apart from the test of the single variable so that the failure text tells the two cases
    // apart.
    if (variables == nullptr) {
        notifyFailed("No Variable-Context available. Missing CCmdSetVariable");
        return;
    }
    double value = 0;
    if (!variables->getVariable(m_name, value)) {
        notifyFailed("Variable not found!");
        return;
    }
    // With the variable at 5 and a "Value" of -2 this stores 3; a negative amount counts down.
    variables->setVariable(m_name, value + m_value);
    notifySuccessful();
}

} // namespace CMDI
