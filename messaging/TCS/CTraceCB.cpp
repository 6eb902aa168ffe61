/*
 * Passes a failed connection on to the trace controller, or drops it without one.
 */
#include "messaging/TCS/CTraceCB.h"

#include "messaging/TCS/CTraceController.h"

namespace TCS {

void CTraceCB::onConnectionFailed()
{
    if (m_controller != nullptr) {
        m_controller->onConnectionFailed();
    }
}

} // namespace TCS
