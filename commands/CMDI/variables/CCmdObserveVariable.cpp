/*
 * Mirrors a session variable into an observed value for the monitor. onPrepare() creates the
 * observed value, doExecute() fills it and registers for changes, variableChanged() keeps it
 * current and onTerminate() removes it. Registration lasts longer than the observed value, hence
 * the null tests before each update.
 */
#include "commands/CMDI/variables/CCmdObserveVariable.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "commands/CMDI/variables/VariableConversions.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdObserveVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdObserveVariable>);
}

CCmdObserveVariable::CCmdObserveVariable() = default;

CCmdObserveVariable::~CCmdObserveVariable()
{
    // The session's variables were given a pointer to this object, which must be withdrawn before
    // the object goes.
    leaveVariableObservers(*this, *this);
}

void CCmdObserveVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdObserveVariable::onPrepare()
{
    // Every preparation publishes afresh; the one of an earlier run leaves the monitor first.
    m_observable.reset();
    m_observable = std::make_unique<TCSI::CObservableFloat>(m_variable, g_trace, 0.0F);
}

void CCmdObserveVariable::doExecute()
{
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    double value = 0;
    if (variables == nullptr || !variables->getVariable(m_variable, value)) {
        notifyFailed("Context contains no variable: " + m_variable);
        return;
    }
    if (m_observable != nullptr) {
        // The monitor's value is a float with 24 significant bits, so large or fine values lose
        // precision: 16777217 cannot be shown exactly.
        m_observable->setValue(toNearestFloat(value));
    }
    variables->addObserver(this);
    notifySuccessful();
}

void CCmdObserveVariable::variableChanged(const std::string& name, double value)
{
    if (name == m_variable && m_observable != nullptr) {
        m_observable->setValue(toNearestFloat(value));
    }
}

void CCmdObserveVariable::onTerminate()
{
    // The command is not taken off the observers here; later changes find a null pointer and are
    // ignored.
    m_observable.reset();
}

} // namespace CMDI
