/*
 * Copies a parameter's number into a session variable, once or continuously. doExecute() parses
 * the name into m_id and m_layer, which writeVariable() and bind() then rely on. The receiver made
 * by bind() outlasts the reported success and feeds later notifications to writeVariable() until
 * onTerminate() destroys it.
 */
#include "parameters/PARI/CCmdPARParameterToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARParameterToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARParameterToVariable>);
}

CCmdPARParameterToVariable::CCmdPARParameterToVariable() : AParamCmd(false) {}

CCmdPARParameterToVariable::~CCmdPARParameterToVariable() = default;

void CCmdPARParameterToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "UpdatePermanently", m_updatePermanently);
}

bool CCmdPARParameterToVariable::writeVariable(const ParameterConstPtr& parameter)
{
    // This test comes first because the parameter may be empty, and the calls below dereference
    // it.
    if (!CParameter::hasValue(parameter, m_layer, true)) {
        return false;
    }
    if (!parameter->hasNumericValue(m_layer, true) && parameter->getType() != CVariant::eBool) {
        return false;
    }
    const VariantConstPtr value = parameter->getValue(m_layer, true);
    // The dictionary type is a number, but a value the dictionary could not convert may still be
    // held; only booleans and numbers have a number to write.
    if (!value->isScalar()) {
        return false;
    }
    CMDI::variablesOf(*this, true)->setVariable(m_variable, value->getDouble());
    return true;
}

void CCmdPARParameterToVariable::bind()
{
    // A repeated run before termination keeps the existing receiver instead of registering a
    // second one.
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CParamReceiver>(this);
        m_receiver->registerParameter(static_cast<std::uint16_t>(m_id), true);
    }
}

void CCmdPARParameterToVariable::doExecute()
{
    if (!CParameter::parseName(m_paramName, m_id, m_layer)) {
        notifyFailed(invalidParamNameText(m_paramName));
        return;
    }
    if (writeVariable(lastKnownParameter(static_cast<std::uint16_t>(m_id)))) {
        if (m_updatePermanently) {
            bind();
        }
        notifySuccessful();
        return;
    }
    trace("Parameter: " + m_paramName + " is NULL or not numerical!", TCSI::kTraceInfo);
    double existing = 0;
    // Without a number to copy, a permanent binding is still accepted if the variable already
    // exists: it keeps its old value, say 3, until a notification brings a number. The value read
    // into existing is not used; only the variable's presence counts.
    if (m_updatePermanently && CMDI::variablesOf(*this, true)->getVariable(m_variable, existing)) {
        bind();
        notifySuccessful();
        return;
    }
    notifyFailed();
}

void CCmdPARParameterToVariable::onParameterChanged(const ParameterConstPtr& parameter)
{
    // The result is ignored on purpose: a notification without a number leaves the last written
    // number in place.
    writeVariable(parameter);
}

void CCmdPARParameterToVariable::onTerminate()
{
    m_receiver.reset();
}

} // namespace PARI
