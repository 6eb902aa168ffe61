#include "parameters/PARI/CCmdPARVariableToParameterChanged.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARVariableToParameterChanged::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdPARVariableToParameterChanged>);
}

CCmdPARVariableToParameterChanged::CCmdPARVariableToParameterChanged() : AParamCmd(false) {}

CCmdPARVariableToParameterChanged::~CCmdPARVariableToParameterChanged() = default;

void CCmdPARVariableToParameterChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addOptional(context, "VariableDefault", m_variableDefault, std::string());
    SERI::addSimple(context, "VariableMin", m_variableMin);
    SERI::addSimple(context, "VariableMax", m_variableMax);
}

void CCmdPARVariableToParameterChanged::doExecute()
{
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    if (variables == nullptr) {
        notifyFailed();
        return;
    }
    if (!resolveToRun()) {
        return;
    }
    const std::int32_t type = CParamInfo::getType(static_cast<std::int16_t>(getParamId()));
    // The variant of the named variable; none when it does not exist or the type is no number.
    auto variantOf = [&](const std::string& name) {
        double value = 0;
        if (!variables->getVariable(name, value)) {
            return VariantPtr();
        }
        VariantPtr variant = variantOfVariable(value, type);
        if (variant.isNull()) {
            trace("Param is not numerical!", TCSI::kTraceError);
        }
        return variant;
    };
    const VariantPtr value = variantOf(m_variable);
    const VariantPtr defaultValue = m_variableDefault.empty() ? VariantPtr() : variantOf(m_variableDefault);
    const VariantPtr minValue = variantOf(m_variableMin);
    const VariantPtr maxValue = variantOf(m_variableMax);
    const std::uint16_t uid = getParamId();
    ParameterPtr parameter;
    if (!defaultValue.isNull()) {
        parameter = ParameterPtr(new CParameter(uid, defaultValue, minValue, maxValue));
        parameter->setTempValue(value);
    } else {
        parameter = ParameterPtr(new CParameter(uid, value, minValue, maxValue));
    }
    if (!admitParameter(*parameter)) {
        return;
    }
    send(ParameterConstPtr(parameter));
    notifySuccessful();
}

} // namespace PARI
