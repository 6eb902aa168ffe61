/*
 * Builds a parameter from the command's attributes and sends it as a changed notification. The
 * name must resolve first, because the parameter is built from its id, and the finished parameter
 * must be admitted before it is sent.
 */
#include "parameters/PARI/CCmdPARParameterChanged.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARParameterChanged::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARParameterChanged>);
}

CCmdPARParameterChanged::CCmdPARParameterChanged() = default;

CCmdPARParameterChanged::~CCmdPARParameterChanged() = default;

void CCmdPARParameterChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
    addVariantAttribute(context, "ParamMinValue", m_minValue);
    addVariantAttribute(context, "ParamMaxValue", m_maxValue);
}

void CCmdPARParameterChanged::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    // The clone keeps the announced value separate from m_value, which the command retains; an
    // unset value becomes an empty variant rather than a null pointer.
    const VariantPtr value = m_value.isNull() ? VariantPtr(new CVariant()) : m_value->clone();
    const ParameterConstPtr parameter(new CParameter(getParamId(), value, m_minValue, m_maxValue));
    if (!admitParameter(*parameter)) {
        return;
    }
    send(parameter);
    notifySuccessful();
}

} // namespace PARI
