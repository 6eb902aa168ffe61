/*
 * Stores a fixed number in a session variable and then reports success.
 */
#include "commands/CMDI/variables/CCmdSetVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdSetVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdSetVariable>);
}

CCmdSetVariable::CCmdSetVariable() = default;

CCmdSetVariable::~CCmdSetVariable() = default;

void CCmdSetVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
}

void CCmdSetVariable::doExecute()
{
    // The true asks for the variables to be made when absent, which is why the result is used
    // without a null test, unlike in commands that pass false.
    variablesOf(*this, true)->setVariable(m_name, m_value);
    notifySuccessful();
}

} // namespace CMDI
