/*
 * Mirrors a comparison into a session variable. The first run and the later notifications both end
 * in writeVariable(), so the 1 or 0 is worked out in one place. Success is reported as soon as the
 * subscription stands; from then on the subscription keeps the variable current until
 * onTerminate() withdraws it.
 */
#include "parameters/PARI/CCmdPARCheckParameterToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARCheckParameterToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARCheckParameterToVariable>);
}

CCmdPARCheckParameterToVariable::CCmdPARCheckParameterToVariable() = default;

CCmdPARCheckParameterToVariable::~CCmdPARCheckParameterToVariable() = default;

void CCmdPARCheckParameterToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdPARCheckParameterToVariable::writeVariable(const ParameterConstPtr& parameter)
{
    CMDI::variablesOf(*this, true)->setVariable(m_variable, matchesValue(parameter, VariantConstPtr(m_value)) ? 1 : 0);
}

void CCmdPARCheckParameterToVariable::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    const std::uint16_t id = getParamId();
    // Written before any notification, so the variable is set even if the parameter never changes;
    // with no known value the parameter is empty here.
    writeVariable(lastKnownParameter(id));
    m_subscription.subscribe(this, id);
    notifySuccessful();
}

void CCmdPARCheckParameterToVariable::onParameterChanged(const ParameterConstPtr& parameter)
{
    // Notifications that the subscription does not cover must not touch the variable.
    if (m_subscription.covers(parameter)) {
        writeVariable(parameter);
    }
}

void CCmdPARCheckParameterToVariable::onTerminate()
{
    m_subscription.withdraw();
}

} // namespace PARI
