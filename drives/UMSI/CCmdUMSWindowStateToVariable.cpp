#include "drives/UMSI/CCmdUMSWindowStateToVariable.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSWindowStateToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSWindowStateToVariable>);
}

CCmdUMSWindowStateToVariable::CCmdUMSWindowStateToVariable() = default;

CCmdUMSWindowStateToVariable::~CCmdUMSWindowStateToVariable() = default;

void CCmdUMSWindowStateToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "UpdatePermanently", m_updatePermanently);
}

void CCmdUMSWindowStateToVariable::doExecute()
{
    if (!isKnownWindow(m_windowName)) {
        notifyFailed();
        return;
    }
    if (!m_receiver) {
        m_receiver = std::make_unique<CPositionWindowReachedReceiver>(*this);
    }
    m_receiver->registerWindow(m_windowName, 0);
}

void CCmdUMSWindowStateToVariable::onReport(bool inWindow)
{
    if (CMDI::CCmdSession* session = getSession()) {
        session->getVariableContext(true)->setVariable(m_variable, inWindow ? 1.0 : 0.0);
    }
    if (!isRunning()) {
        return;
    }
    if (!m_updatePermanently) {
        m_receiver->unregisterWindow(m_windowName);
    }
    notifySuccessful();
}

void CCmdUMSWindowStateToVariable::onTerminate()
{
    if (m_receiver && m_updatePermanently) {
        m_receiver->unregisterWindow(m_windowName);
    }
    m_receiver.reset();
}

void CCmdUMSWindowStateToVariable::CPositionWindowReachedReceiver::onMsgUMSPositionWindowReached(
    CMsgUMSPositionWindowReached* message)
{
    m_command.onReport(message->isInWindow());
}

} // namespace UMSI
