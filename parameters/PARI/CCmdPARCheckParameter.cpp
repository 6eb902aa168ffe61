/*
 * Splits the condition in two: doExecute() resolves the name and starts the check with the
 * time-out, while holds() judges the parameter it is handed.
 */
#include "parameters/PARI/CCmdPARCheckParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARCheckParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARCheckParameter>);
}

CCmdPARCheckParameter::CCmdPARCheckParameter() = default;

CCmdPARCheckParameter::~CCmdPARCheckParameter() = default;

void CCmdPARCheckParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
}

void CCmdPARCheckParameter::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    checkOrWait(m_timeoutMs);
}

bool CCmdPARCheckParameter::holds(const ParameterConstPtr& parameter)
{
    // An unset m_value goes on as null and asks for a parameter that shows no value, so it is a
    // condition of its own.
    return matchesValue(parameter, m_value);
}

} // namespace PARI
