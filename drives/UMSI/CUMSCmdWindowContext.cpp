/*
 * Passes the in-window flag of reports on the registered windows to one callback and drops it when
 * none is set. Callback and context point at each other; setCallback and both destructors change
 * the two sides together.
 */
#include "drives/UMSI/CUMSCmdWindowContext.h"

#include "drives/UMSI/IUMSCmdWindowContextCB.h"

namespace UMSI {

IUMSCmdWindowContextCB::~IUMSCmdWindowContextCB()
{
    if (m_setAt != nullptr) {
        m_setAt->setCallback(nullptr);
    }
}

CUMSCmdWindowContext::~CUMSCmdWindowContext()
{
    setCallback(nullptr);
}

void CUMSCmdWindowContext::registerWindow(const std::string& windowName, bool add)
{
    if (add) {
        // The class name is needed: an unqualified call would find this method, take the 0 as add
        // = false and unregister the window.
        CMsgUMSPositionWindowReachedReceiver::registerWindow(windowName, 0);
    } else {
        unregisterWindow(windowName);
    }
}

void CUMSCmdWindowContext::setCallback(IUMSCmdWindowContextCB* callback)
{
    if (m_callback != nullptr) {
        m_callback->m_setAt = nullptr;
    }
    m_callback = callback;
    if (m_callback != nullptr) {
        m_callback->m_setAt = this;
    }
}

void CUMSCmdWindowContext::onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message)
{
    if (m_callback != nullptr) {
        m_callback->onWindowState(message->isInWindow());
    }
}

} // namespace UMSI
