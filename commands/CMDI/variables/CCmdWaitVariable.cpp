#include "commands/CMDI/variables/CCmdWaitVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "commands/CMDI/variables/VariableConversions.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace CMDI {

void CCmdWaitVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdWaitVariable>);
}

CCmdWaitVariable::CCmdWaitVariable() = default;

CCmdWaitVariable::~CCmdWaitVariable()
{
    leaveVariableObservers(*this, *this);
}

void CCmdWaitVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdWaitVariable::doExecute()
{
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    double value = 0;
    if (variables == nullptr || !variables->getVariable(m_variable, value)) {
        notifyFailed("Context contains no variable: " + m_variable);
        return;
    }
    if (value <= 0) {
        notifySuccessful();
        return;
    }
    variables->addObserver(this);
    // A value below one millisecond truncates to 0, which startTimeout refuses with an Error
    // trace and a failure, as it does a value whose low 32 bits are not a positive time.
    startTimeout(static_cast<std::int32_t>(toLow32Bits(value)));
}

void CCmdWaitVariable::variableChanged(const std::string& name, double value)
{
    if (isRunning() && name == m_variable && value <= 0) {
        notifySuccessful();
    }
}

void CCmdWaitVariable::onTimeout()
{
    notifySuccessful();
}

void CCmdWaitVariable::onTerminate()
{
    leaveVariableObservers(*this, *this);
}

} // namespace CMDI
