/*
 * Passes a change request through three gates in turn: the parameter must resolve, the value must
 * be admitted, and a receiver must take the message. The first gate that fails ends the run before
 * success is notified.
 */
#include "parameters/PARI/CCmdPARChangeParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARChangeParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARChangeParameter>);
}

CCmdPARChangeParameter::CCmdPARChangeParameter() = default;

CCmdPARChangeParameter::~CCmdPARChangeParameter() = default;

void CCmdPARChangeParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    addVariantAttribute(context, "ParamValue", m_value);
}

void CCmdPARChangeParameter::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    // Checked before sending, so that no receiver ever sees a refused value.
    if (!admitValue(m_value.get())) {
        return;
    }
    if (!sendChangeRequest(*this, getParamId(), m_value)) {
        failNoReceiver();
        return;
    }
    notifySuccessful();
}

} // namespace PARI
