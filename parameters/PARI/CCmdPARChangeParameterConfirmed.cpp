/*
 * Sends a change request as the first half of its run and hands the second half, the wait, to the
 * base class, for which holds() compares a reported parameter with the requested value.
 */
#include "parameters/PARI/CCmdPARChangeParameterConfirmed.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARChangeParameterConfirmed::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARChangeParameterConfirmed>);
}

CCmdPARChangeParameterConfirmed::CCmdPARChangeParameterConfirmed() = default;

CCmdPARChangeParameterConfirmed::~CCmdPARChangeParameterConfirmed() = default;

void CCmdPARChangeParameterConfirmed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
}

void CCmdPARChangeParameterConfirmed::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    if (!admitValue(m_value.get())) {
        return;
    }
    // The value stays held after the run, so that a repeat requests it again.
    if (!sendChangeRequest(*this, getParamId(), m_value)) {
        failNoReceiver();
        return;
    }
    // Reached only when a receiver took the request: with "TimeoutMs" 500 and no receiver, the
    // command fails at once instead of waiting 500 ms. Success is not notified here, since the
    // outcome depends on this check.
    checkOrWait(m_timeoutMs);
}

bool CCmdPARChangeParameterConfirmed::holds(const ParameterConstPtr& parameter)
{
    return matchesValue(parameter, m_value);
}

} // namespace PARI
