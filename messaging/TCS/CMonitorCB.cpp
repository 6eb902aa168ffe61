/*
 * Forwards monitor port callbacks to the trace controller, which turns them into events; until
 * setController has supplied one, each call is dropped.
 */
#include "messaging/TCS/CMonitorCB.h"

#include "messaging/TCS/CTraceController.h"

namespace TCS {

void CMonitorCB::onConnectionFailed()
{
    if (m_controller != nullptr) {
        m_controller->onConnectionFailed();
    }
}

void CMonitorCB::onReceived()
{
    if (m_controller != nullptr) {
        m_controller->onMonitorReceived();
    }
}

void CMonitorCB::onSent()
{
    if (m_controller != nullptr) {
        m_controller->onMonitorSent();
    }
}

} // namespace TCS
