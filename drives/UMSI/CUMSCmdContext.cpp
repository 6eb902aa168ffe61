/*
 * Ties a move context to its callback with a pointer on each side. setCallback and both
 * destructors change the two pointers together, so whichever object goes first clears the other's
 * pointer. sendMoveToWindow keeps the serial number of its order, and onMsgUMSResult lets through
 * the answers that carry that number.
 */
#include "drives/UMSI/CUMSCmdContext.h"

#include "drives/UMSI/IUMSCmdContextCB.h"

namespace UMSI {

IUMSCmdContextCB::~IUMSCmdContextCB()
{
    detachFromContext();
}

void IUMSCmdContextCB::detachFromContext()
{
    if (m_setAt != nullptr) {
        m_setAt->setCallback(nullptr);
    }
}

CUMSCmdContext::~CUMSCmdContext()
{
    setCallback(nullptr);
}

std::uint32_t CUMSCmdContext::sendMoveToWindow(const std::string& windowName, bool softStop, std::int32_t direction,
                                               std::uint32_t rotations, std::uint32_t speed)
{
    m_lastMoveId = send(windowName, softStop, direction, rotations, speed);
    return m_lastMoveId;
}

void CUMSCmdContext::setCallback(IUMSCmdContextCB* callback)
{
    // The old callback must forget this context first, or its destructor would later clear the
    // callback that replaced it.
    if (m_callback != nullptr) {
        m_callback->m_setAt = nullptr;
    }
    m_callback = callback;
    if (m_callback != nullptr) {
        m_callback->m_setAt = this;
    }
}

void CUMSCmdContext::onMsgUMSResult(CMsgUMSResult* message)
{
    // After a new order the stored State, Reason and Left stay those of the previous move until
    // the new one is answered.
    if (static_cast<std::uint32_t>(message->getId()) != m_lastMoveId) {
        return;
    }
    m_left = message->getLeft();
    m_reason = message->getReason();
    m_state = message->getState();
    if (m_callback != nullptr) {
        m_callback->onMoveResult(m_state, m_reason);
    }
}

} // namespace UMSI
