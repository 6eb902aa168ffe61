#include "io/KICI/CCmdKICLEDStateToVariable.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CVariableContext.h"
#include "commands/CMDI/ICmdFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/AddSimple.h"

namespace KICI {

void CCmdKICLEDStateToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdKICLEDStateToVariable>);
}

CCmdKICLEDStateToVariable::CCmdKICLEDStateToVariable() = default;

CCmdKICLEDStateToVariable::~CCmdKICLEDStateToVariable() = default;

void CCmdKICLEDStateToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "LEDID", m_ledId);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "UpdatePermanently", m_updatePermanently);
}

void CCmdKICLEDStateToVariable::doExecute()
{
    if (m_updatePermanently) {
        // Listed before the state is read: a message from now on updates the variable after it.
        if (m_receiver == nullptr) {
            m_receiver = std::make_unique<CLEDStateReceiver>(*this);
        } else {
            m_receiver->getChannel()->addReceiver(m_receiver.get());
        }
        m_updating = true;
    }
    bool state = false;
    CMsgKICActivateLED::getLastLEDState(m_ledId, state);
    setVariable(state);
    notifySuccessful();
}

void CCmdKICLEDStateToVariable::onTerminate()
{
    m_updating = false;
    if (m_receiver != nullptr) {
        m_receiver->getChannel()->removeReceiver(m_receiver.get());
    }
}

void CCmdKICLEDStateToVariable::onLEDState(std::int32_t ledId, bool activate)
{
    if (m_updating && ledId == m_ledId) {
        setVariable(activate);
    }
}

void CCmdKICLEDStateToVariable::setVariable(bool activate)
{
    CMDI::CCmdSession* session = getSession();
    if (session == nullptr) {
        return;
    }
    if (CMDI::CCmdSession::CVariableContext* variables = session->getVariableContext(true)) {
        variables->setVariable(m_variable, activate ? 1.0 : 0.0);
    }
}

void CCmdKICLEDStateToVariable::CLEDStateReceiver::onMsgKICActivateLED(CMsgKICActivateLED* message)
{
    m_command.onLEDState(message->getLEDID(), message->isActivate());
}

} // namespace KICI
