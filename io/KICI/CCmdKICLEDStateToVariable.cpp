/*
 * Writes an LED's state into a session variable as 1.0 or 0.0, once or continuously. In the
 * continuous case doExecute enables a receiver before it reads the current state, and
 * onMessageReceived keeps the variable up to date after the command has reported success, until
 * onTerminate stops it.
 */
#include "io/KICI/CCmdKICLEDStateToVariable.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "io/KICI/CMsgKICActivateLED.h"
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
            m_receiver = std::make_unique<CMDI::CMessageReceiverOf<CCmdKICLEDStateToVariable>>(
                *this, &CMsgKICActivateLED::getClassChannel());
        }
        m_receiver->setEnabled(true);
        m_updating = true;
    }
    // Stays false when the LED has no recorded state, so the variable becomes 0.
    bool state = false;
    CMsgKICActivateLED::getLastLEDState(m_ledId, state);
    setVariable(state);
    notifySuccessful();
}

void CCmdKICLEDStateToVariable::onTerminate()
{
    // Cleared before the receiver is disabled, so that a message still queued is ignored when it
    // arrives.
    m_updating = false;
    if (m_receiver != nullptr) {
        m_receiver->setEnabled(false);
    }
}

void CCmdKICLEDStateToVariable::onMessageReceived(MSGI::IMessage& message)
{
    const auto* led = dynamic_cast<const CMsgKICActivateLED*>(&message);
    if (m_updating && led != nullptr && led->getLEDID() == m_ledId) {
        setVariable(led->isActivate());
    }
}

void CCmdKICLEDStateToVariable::setVariable(bool activate)
{
    CMDI::CCmdSession* session = getSession();
    // Without a session, or without a variable context, the state is dropped silently and
    // doExecute still reports success.
    if (session == nullptr) {
        return;
    }
    if (CMDI::CCmdSession::CVariableContext* variables = session->getVariableContext(true)) {
        variables->setVariable(m_variable, activate ? 1.0 : 0.0);
    }
}

} // namespace KICI
