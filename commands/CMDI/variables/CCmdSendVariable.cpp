/*
 * Looks a session variable up and sends its name and current value as a message, through a sender
 * that is kept for further runs.
 */
#include "commands/CMDI/variables/CCmdSendVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdSendVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdSendVariable>);
}

CCmdSendVariable::CCmdSendVariable() = default;

CCmdSendVariable::~CCmdSendVariable() = default;

void CCmdSendVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
}

void CCmdSendVariable::doExecute()
{
    CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    double value = 0;
    // The null test comes first, as the lookup needs the variables; both cases end in the same
    // failure text.
    if (variables == nullptr || !variables->getVariable(m_name, value)) {
        notifyFailed("VariableName: " + m_name + " not defined!");
        return;
    }
    // Made only once a value is there to send, so a command that always fails creates no sender.
    if (m_sender == nullptr) {
        m_sender = std::make_unique<MSGI::CMsgValue::CMsgValueSender>();
    }
    m_sender->send(m_name, value);
    notifySuccessful();
}

} // namespace CMDI
