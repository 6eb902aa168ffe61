#include "parameters/PARI/CCmdPARVariableToParameterConfirmed.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARVariableToParameterConfirmed::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdPARVariableToParameterConfirmed>);
}

CCmdPARVariableToParameterConfirmed::CCmdPARVariableToParameterConfirmed() : AParamCondition(false) {}

CCmdPARVariableToParameterConfirmed::~CCmdPARVariableToParameterConfirmed() = default;

void CCmdPARVariableToParameterConfirmed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdPARVariableToParameterConfirmed::doExecute()
{
    m_requested = VariantPtr();
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    double variable = 0;
    if (variables == nullptr || !variables->getVariable(m_variable, variable)) {
        notifyFailed();
        return;
    }
    if (!resolveToRun()) {
        return;
    }
    if (CVariant::isScalarType(CParamInfo::getType(static_cast<std::int16_t>(getParamId()))) &&
        !admitNumber(variable)) {
        return;
    }
    m_requested = variantOfVariableThroughFloat(variable, CParamInfo::getType(static_cast<std::int16_t>(getParamId())));
    if (m_requested.isNull()) {
        notifyFailed(notNumericalText(m_paramName));
        return;
    }
    if (!sendChangeRequest(*this, getParamId(), m_requested)) {
        failNoReceiver();
        return;
    }
    checkOrWait(m_timeoutMs);
}

bool CCmdPARVariableToParameterConfirmed::holds(const ParameterConstPtr& parameter)
{
    return matchesValue(parameter, VariantConstPtr(m_requested));
}

} // namespace PARI
