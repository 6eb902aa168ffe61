#include "drives/UMS/CDisableStartManager.h"

namespace UMS {

bool CPositionController::CDisableStartManager::isStartDisabled()
{
    if (!m_disabled) {
        m_busy = true;
    }
    return m_disabled;
}

void CPositionController::CDisableStartManager::onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message)
{
    m_disabled = message->getSet();
    if (m_disabled) {
        CMsgUMSDisableStartResultSender::send(m_busy ? UMSI::eUMSDisableStart_Busy : UMSI::eUMSDisableStart_Idle,
                                              static_cast<std::int32_t>(message->getSerialNumber()));
    }
}

} // namespace UMS
