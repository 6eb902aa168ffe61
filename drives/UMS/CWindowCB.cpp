/*
 * Forwards each request to a window found by name at the manager. The lookup is repeated on each
 * call and no window pointer is kept here, so setManager must come before the first call.
 */
#include "drives/UMS/CWindowCB.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

CManager2Encoder* CWindowCB::registerWindow(const std::string& name, bool add, bool notifyNow, void* receiverList)
{
    TCSI_ASSERT(m_manager != nullptr);
    CManager2Encoder* window = m_manager->findWindow(name);
    if (window == nullptr) {
        return nullptr;
    }
    if (!add) {
        window->removeReceiver(this);
        return nullptr;
    }
    // The list goes in before the receiver is added, so that a report made at registration already
    // finds it. A null list leaves the stored one as it is.
    if (receiverList != nullptr) {
        window->setReceiverList(receiverList);
    }
    window->addReceiver(this, notifyNow);
    return window;
}

void CWindowCB::setWindowMaxSpeed(const std::string& name, std::uint32_t rpm, bool useBrake)
{
    TCSI_ASSERT(m_manager != nullptr);
    if (CManager2Encoder* window = m_manager->findWindow(name)) {
        window->setMaxSpeed(rpm, useBrake);
    }
}

void CWindowCB::setWindowMinTime(const std::string& name, std::uint32_t us, bool useBrake)
{
    TCSI_ASSERT(m_manager != nullptr);
    if (CManager2Encoder* window = m_manager->findWindow(name)) {
        window->setMinWindowTime(us, useBrake);
    }
}

} // namespace UMS
