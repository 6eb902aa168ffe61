/*
 * Waits for someone to request a given value for a parameter: the run only subscribes and returns,
 * and a matching request or the time-out ends the command later. Both endings withdraw the
 * subscription before they notify the result.
 */
#include "parameters/PARI/CCmdPARCheckChangeParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARCheckChangeParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARCheckChangeParameter>);
}

CCmdPARCheckChangeParameter::CCmdPARCheckChangeParameter() = default;

CCmdPARCheckChangeParameter::~CCmdPARCheckChangeParameter() = default;

void CCmdPARCheckChangeParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
}

void CCmdPARCheckChangeParameter::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    m_subscription.subscribe(this, getParamId());
    // Zero or a negative value starts no timer, and the command goes on waiting for a match.
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdPARCheckChangeParameter::onChangeRequest(const ParameterConstPtr& parameter)
{
    // Requests that do not match leave the wait running: with "ParamValue" 5, a request for 4 is
    // passed over and a later one for 5 succeeds.
    if (!isRunning() || !m_subscription.covers(parameter) ||
        !CVariant::isEqual(effectiveValue(parameter).get(), m_value.get())) {
        return;
    }
    m_subscription.withdraw();
    notifySuccessful();
}

void CCmdPARCheckChangeParameter::onTimeout()
{
    m_subscription.withdraw();
    notifyFailed();
}

} // namespace PARI
