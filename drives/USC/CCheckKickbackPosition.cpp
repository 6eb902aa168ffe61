/*
 * Keeps one receiver registered for the kickback window from start to stop and hands the owner the
 * in-or-out flag of that window's reports; an empty m_windowName marks the idle state.
 */
#include "drives/USC/CCheckKickbackPosition.h"

#include "drives/USC/CUpperShaftControl.h"

namespace USC {

CCheckKickbackPosition::~CCheckKickbackPosition()
{
    unregisterWindow(kKickbackWindow);
}

void CCheckKickbackPosition::start(CUpperShaftControl* owner)
{
    m_windowName = kKickbackWindow;
    m_owner = owner;
    registerWindow(m_windowName, 0);
}

void CCheckKickbackPosition::stop()
{
    if (!m_windowName.empty()) {
        unregisterWindow(m_windowName);
        m_windowName.clear();
    }
}

void CCheckKickbackPosition::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    if (m_windowName.empty() || message->getWindowName() != m_windowName) {
        return;
    }
    // Stored before the call, so that the owner already finds the new value in isInWindow.
    m_inWindow = message->isInWindow();
    if (m_owner != nullptr) {
        m_owner->onKickbackWindow(m_inWindow);
    }
}

} // namespace USC
