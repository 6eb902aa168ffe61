#include "parameters/PARI/CCmdPARVariableToParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARVariableToParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARVariableToParameter>);
}

CCmdPARVariableToParameter::CCmdPARVariableToParameter() : AParamCmd(false) {}

CCmdPARVariableToParameter::~CCmdPARVariableToParameter() = default;

void CCmdPARVariableToParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdPARVariableToParameter::doExecute()
{
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    double variable = 0;
    if (variables == nullptr || !variables->getVariable(m_variable, variable)) {
        notifyFailed("Invalid VariableName: " + m_variable);
        return;
    }
    if (!resolveToRun()) {
        return;
    }
    if (CVariant::isScalarType(CParamInfo::getType(static_cast<std::int16_t>(getParamId()))) &&
        !admitNumber(variable)) {
        return;
    }
    const VariantPtr value = variantOfVariable(variable, CParamInfo::getType(static_cast<std::int16_t>(getParamId())));
    if (value.isNull()) {
        notifyFailed(notNumericalText(m_paramName));
        return;
    }
    if (!sendChangeRequest(*this, getParamId(), value)) {
        failNoReceiver();
        return;
    }
    notifySuccessful();
}

} // namespace PARI
