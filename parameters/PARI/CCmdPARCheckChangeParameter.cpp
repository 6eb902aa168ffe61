#include "parameters/PARI/CCmdPARCheckChangeParameter.h"

#include "commands/CMDI/ICmdFactory.h"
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
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CParamReceiver>(this);
    }
    const std::uint16_t id = getParamId();
    if (m_subscribedId >= 0 && m_subscribedId != id) {
        m_receiver->registerParameter(static_cast<std::uint16_t>(m_subscribedId), false);
    }
    m_receiver->registerParameter(id, true);
    m_subscribedId = id;
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdPARCheckChangeParameter::onChangeRequest(const ParameterConstPtr& parameter)
{
    if (!isRunning() || parameter.isNull() || parameter->getId() != m_subscribedId) {
        return;
    }
    if (!CVariant::isEqual(effectiveValue(parameter).get(), m_value.get())) {
        return;
    }
    withdraw();
    notifySuccessful();
}

void CCmdPARCheckChangeParameter::onTimeout()
{
    withdraw();
    notifyFailed();
}

void CCmdPARCheckChangeParameter::withdraw()
{
    if (m_subscribedId >= 0) {
        m_receiver->registerParameter(static_cast<std::uint16_t>(m_subscribedId), false);
    }
    m_subscribedId = -1;
}

} // namespace PARI
