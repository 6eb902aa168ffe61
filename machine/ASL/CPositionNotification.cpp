#include "machine/ASL/CPositionNotification.h"

#include "machine/ASL/IPositionNotificationCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CPositionNotification::CPositionNotification(std::string windowName, IPositionNotificationCB* callback, std::int16_t id)
    : m_windowName(std::move(windowName)), m_callback(callback), m_id(id)
{
    TCSI_ASSERT(m_callback != nullptr);
}

void CPositionNotification::registerWindow()
{
    CMsgUMSPositionWindowReachedReceiver::registerWindow(m_windowName, 0);
}

void CPositionNotification::unregisterWindow()
{
    CMsgUMSPositionWindowReachedReceiver::unregisterWindow(m_windowName);
}

void CPositionNotification::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    if (message->getWindowName() != m_windowName || !message->isInWindow()) {
        return;
    }
    m_callback->onPositionReached(m_id);
}

} // namespace ASL
