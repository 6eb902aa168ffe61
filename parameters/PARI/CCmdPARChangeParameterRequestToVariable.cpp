/*
 * Binds a parameter's change requests to a session variable: a successful run creates a receiver
 * that holds a pointer to this command, and requests come back through onChangeRequest(), which
 * writes the variable. The command owns the receiver, so the binding lasts past the end of the run
 * until onTerminate() drops it.
 */
#include "parameters/PARI/CCmdPARChangeParameterRequestToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARChangeParameterRequestToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdPARChangeParameterRequestToVariable>);
}

CCmdPARChangeParameterRequestToVariable::CCmdPARChangeParameterRequestToVariable() : AParamCmd(false) {}

CCmdPARChangeParameterRequestToVariable::~CCmdPARChangeParameterRequestToVariable() = default;

void CCmdPARChangeParameterRequestToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdPARChangeParameterRequestToVariable::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    // The parameter's declared type decides before a receiver exists, so a text or vector
    // parameter fails the run and binds nothing.
    const std::int32_t type = CParamInfo::getType(static_cast<std::int16_t>(getParamId()));
    if (!CVariant::isScalarType(type)) {
        notifyFailed(notNumericalText(m_paramName));
        return;
    }
    // A repeated run keeps the receiver it has; a second one would write each request twice.
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CParamReceiver>(this);
        m_receiver->registerParameter(getParamId(), true);
    }
    notifySuccessful();
}

void CCmdPARChangeParameterRequestToVariable::onChangeRequest(const ParameterConstPtr& parameter)
{
    const VariantConstPtr value = effectiveValue(parameter);
    // A value of another kind is not converted: only booleans and numbers have a number to write.
    if (value.isNull() || !value->isScalar()) {
        return;
    }
    // The variable takes a double, so a requested long 5 is written as 5.0.
    CMDI::variablesOf(*this, true)->setVariable(m_variable, value->getDouble());
}

void CCmdPARChangeParameterRequestToVariable::onTerminate()
{
    m_receiver.reset();
}

} // namespace PARI
