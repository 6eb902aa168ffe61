#include "drives/UMSI/CCmdUMSPositionWindowReached.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSPositionWindowReached::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSPositionWindowReached>);
}

CCmdUMSPositionWindowReached::CCmdUMSPositionWindowReached() = default;

CCmdUMSPositionWindowReached::~CCmdUMSPositionWindowReached() = default;

void CCmdUMSPositionWindowReached::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "InWindow", m_inWindow);
    SERI::addSimple(context, "Direction", m_direction);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdUMSPositionWindowReached::doExecute()
{
    if (!isKnownWindow(m_windowName)) {
        notifyFailed();
        return;
    }
    if (!m_receiver) {
        m_receiver = std::make_unique<CPositionWindowReachedReceiver>(*this);
    }
    // Before the registration: the replay of the window's last report may come at once.
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
    m_receiver->registerWindow(m_windowName, 0);
}

void CCmdUMSPositionWindowReached::onReport(bool inWindow, std::int32_t direction)
{
    if (!isRunning()) {
        return;
    }
    if (inWindow == m_inWindow && (m_direction == 0 || direction == m_direction)) {
        m_receiver->unregisterWindow(m_windowName);
        notifySuccessful();
    } else if (m_timeoutMs == 0) {
        m_receiver->unregisterWindow(m_windowName);
        notifyFailed();
    }
}

void CCmdUMSPositionWindowReached::onTimeout()
{
    notifyFailed();
    m_receiver->unregisterWindow(m_windowName);
}

void CCmdUMSPositionWindowReached::CPositionWindowReachedReceiver::onMsgUMSPositionWindowReached(
    CMsgUMSPositionWindowReached* message)
{
    m_command.onReport(message->isInWindow(), message->getDirection());
}

} // namespace UMSI
