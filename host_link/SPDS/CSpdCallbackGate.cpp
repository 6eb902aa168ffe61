/*
 * Passes each call to the user with the mutex held for the whole callback, so close cannot clear
 * the pointer in the middle of one.
 */
#include "host_link/SPDS/CSpdCallbackGate.h"

namespace SPDS {

void CSpdCallbackGate::onConnectionFailed()
{
    std::lock_guard lock(m_mutex);
    if (m_user != nullptr) {
        m_user->onConnectionFailed();
    }
}

void CSpdCallbackGate::onConnectionLost()
{
    std::lock_guard lock(m_mutex);
    if (m_user != nullptr) {
        m_user->onConnectionLost();
    }
}

void CSpdCallbackGate::onReceived()
{
    std::lock_guard lock(m_mutex);
    if (m_user != nullptr) {
        m_user->onReceived();
    }
}

void CSpdCallbackGate::onSent()
{
    std::lock_guard lock(m_mutex);
    if (m_user != nullptr) {
        m_user->onSent();
    }
}

void CSpdCallbackGate::close()
{
    // The mutex is recursive, so a callback that closes its own port can lock it again.
    std::lock_guard lock(m_mutex);
    m_user = nullptr;
}

} // namespace SPDS
