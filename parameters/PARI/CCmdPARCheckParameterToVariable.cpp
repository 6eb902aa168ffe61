#include "parameters/PARI/CCmdPARCheckParameterToVariable.h"

#include "commands/CMDI/ICmdFactory.h"
#include "commands/CMDI/VariableCommandSupport.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARCheckParameterToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdPARCheckParameterToVariable>);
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
    writeVariable(lastKnownParameter(id));
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CParamReceiver>(this);
    }
    if (m_subscribedId >= 0 && m_subscribedId != id) {
        m_receiver->registerParameter(static_cast<std::uint16_t>(m_subscribedId), false);
    }
    m_receiver->registerParameter(id, true);
    m_subscribedId = id;
    notifySuccessful();
}

void CCmdPARCheckParameterToVariable::onParameterChanged(const ParameterConstPtr& parameter)
{
    if (m_subscribedId < 0 || parameter.isNull() || parameter->getId() != m_subscribedId) {
        return;
    }
    writeVariable(parameter);
}

void CCmdPARCheckParameterToVariable::onTerminate()
{
    if (m_receiver != nullptr && m_subscribedId >= 0) {
        m_receiver->registerParameter(static_cast<std::uint16_t>(m_subscribedId), false);
    }
    m_subscribedId = -1;
}

} // namespace PARI
