/*
 * Keeps no record of an open request: each Ok or Failed message that arrives goes straight to the
 * controller as confirmStart() or denyStart(), so the controller must judge whether it fits.
 */
#include "drives/UMS/CImmediatelyBeforeStartControl.h"

namespace UMS {

void CPositionController::CImmediatelyBeforeStartControl::requestStart()
{
    CMsgUMSImmediatelyBeforeStartSender::send();
}

void CPositionController::CImmediatelyBeforeStartControl::onMsgUMSImmediatelyBeforeStartOk(
    UMSI::CMsgUMSImmediatelyBeforeStartOk*)
{
    m_controller->confirmStart();
}

void CPositionController::CImmediatelyBeforeStartControl::onMsgUMSImmediatelyBeforeStartFailed(
    UMSI::CMsgUMSImmediatelyBeforeStartFailed*)
{
    m_controller->denyStart();
}

} // namespace UMS
