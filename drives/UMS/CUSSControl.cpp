/*
 * Keeps the safety request in step with the safety circuit: m_set stops a second sending, and
 * m_hold carries a soft stop from requestSafety to releaseSafety.
 */
#include "drives/UMS/CUSSControl.h"

#include "drives/USSI/CMsgUSSState.h"

namespace UMS {

bool CPositionController::CUSSControl::requestSafety(bool softStop)
{
    if (USSI::CMsgUSSState::getLastActive()) {
        m_hold = softStop;
        if (!m_set) {
            send(true);
            m_set = true;
        }
        return true;
    }
    send(false);
    m_hold = false;
    m_set = false;
    return false;
}

void CPositionController::CUSSControl::releaseSafety()
{
    // While held, m_set stays true as well, so the next request sends nothing new.
    if (!m_hold) {
        send(false);
        m_set = false;
    }
}

} // namespace UMS
